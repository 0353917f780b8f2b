#ifndef CASTLANE_BASE_THREAD_ANNOTATIONS_H
#define CASTLANE_BASE_THREAD_ANNOTATIONS_H

// Clang's thread-safety analysis (-Wthread-safety): which lock guards a member, which lock a
// function needs held or must not hold. Other compilers ignore the annotations.
//   GUARDED_BY(mutex_)        a member read or written only with mutex_ held
//   PT_GUARDED_BY(mutex_)     what a pointer member points at, likewise
//   REQUIRES(mutex_)          a function called with mutex_ held
//   EXCLUDES(mutex_)          a function called without mutex_ held (it takes it itself)
//   ACQUIRE/RELEASE           a function that takes or gives up a lock
//   CAPABILITY, SCOPED_CAPABILITY   a lock type, a type that holds a lock for its lifetime

#if defined(__clang__)
#define ZEPH_THREAD_ANNOTATION(x) __attribute__((x))
#else
#define ZEPH_THREAD_ANNOTATION(x)
#endif

#define CAPABILITY(x) ZEPH_THREAD_ANNOTATION(capability(x))
#define SCOPED_CAPABILITY ZEPH_THREAD_ANNOTATION(scoped_lockable)
#define GUARDED_BY(x) ZEPH_THREAD_ANNOTATION(guarded_by(x))
#define PT_GUARDED_BY(x) ZEPH_THREAD_ANNOTATION(pt_guarded_by(x))
#define ACQUIRED_BEFORE(...) ZEPH_THREAD_ANNOTATION(acquired_before(__VA_ARGS__))
#define ACQUIRED_AFTER(...) ZEPH_THREAD_ANNOTATION(acquired_after(__VA_ARGS__))
#define REQUIRES(...) ZEPH_THREAD_ANNOTATION(requires_capability(__VA_ARGS__))
#define EXCLUDES(...) ZEPH_THREAD_ANNOTATION(locks_excluded(__VA_ARGS__))
#define ACQUIRE(...) ZEPH_THREAD_ANNOTATION(acquire_capability(__VA_ARGS__))
#define RELEASE(...) ZEPH_THREAD_ANNOTATION(release_capability(__VA_ARGS__))
#define TRY_ACQUIRE(...) ZEPH_THREAD_ANNOTATION(try_acquire_capability(__VA_ARGS__))
#define ASSERT_CAPABILITY(x) ZEPH_THREAD_ANNOTATION(assert_capability(x))
#define NO_THREAD_SAFETY_ANALYSIS ZEPH_THREAD_ANNOTATION(no_thread_safety_analysis)

#endif  // CASTLANE_BASE_THREAD_ANNOTATIONS_H
