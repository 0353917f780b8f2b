#ifndef VIDORA_BASE_THREAD_ANNOTATIONS_H
#define VIDORA_BASE_THREAD_ANNOTATIONS_H

// Clang's thread-safety annotations, and mutexes that carry them: with -Wthread-safety the
// compiler checks that every member marked GUARDED_BY is used only under its mutex. Other
// compilers see plain std::mutex wrappers.

#include <mutex>

#if defined(__clang__)
#define VIDORA_THREAD_ANNOTATION(x) __attribute__((x))
#else
#define VIDORA_THREAD_ANNOTATION(x)
#endif

#define CAPABILITY(x) VIDORA_THREAD_ANNOTATION(capability(x))
#define SCOPED_CAPABILITY VIDORA_THREAD_ANNOTATION(scoped_lockable)
#define GUARDED_BY(x) VIDORA_THREAD_ANNOTATION(guarded_by(x))
#define PT_GUARDED_BY(x) VIDORA_THREAD_ANNOTATION(pt_guarded_by(x))
#define REQUIRES(...) VIDORA_THREAD_ANNOTATION(requires_capability(__VA_ARGS__))
#define ACQUIRE(...) VIDORA_THREAD_ANNOTATION(acquire_capability(__VA_ARGS__))
#define RELEASE(...) VIDORA_THREAD_ANNOTATION(release_capability(__VA_ARGS__))
#define TRY_ACQUIRE(...) VIDORA_THREAD_ANNOTATION(try_acquire_capability(__VA_ARGS__))
#define EXCLUDES(...) VIDORA_THREAD_ANNOTATION(locks_excluded(__VA_ARGS__))
#define NO_THREAD_SAFETY_ANALYSIS VIDORA_THREAD_ANNOTATION(no_thread_safety_analysis)

namespace vidora::base {

// A standard mutex as a capability: Mutex wraps std::mutex, RecursiveMutex
// std::recursive_mutex. For the recursive one the analysis sees each scope's own lock only;
// a function that may run with the mutex already held takes it again as usual.
template <typename StandardMutex>
class CAPABILITY("mutex") AnnotatedMutex {
 public:
  void lock() ACQUIRE() { mutex_.lock(); }
  void unlock() RELEASE() { mutex_.unlock(); }
  bool try_lock() TRY_ACQUIRE(true) { return mutex_.try_lock(); }

 private:
  StandardMutex mutex_;
};

using Mutex = AnnotatedMutex<std::mutex>;
using RecursiveMutex = AnnotatedMutex<std::recursive_mutex>;

// Holds a mutex for its scope. It is also a lockable of its own, so a
// std::condition_variable_any can wait on it (the wait unlocks and locks it again).
template <typename MutexType>
class SCOPED_CAPABILITY ScopedLock {
 public:
  explicit ScopedLock(MutexType& mutex) ACQUIRE(mutex) : mutex_(mutex) { mutex_.lock(); }
  ~ScopedLock() RELEASE() { mutex_.unlock(); }
  ScopedLock(const ScopedLock&) = delete;
  ScopedLock& operator=(const ScopedLock&) = delete;

  void lock() ACQUIRE() { mutex_.lock(); }
  void unlock() RELEASE() { mutex_.unlock(); }

 private:
  MutexType& mutex_;
};

using MutexLock = ScopedLock<Mutex>;
using RecursiveMutexLock = ScopedLock<RecursiveMutex>;

}  // namespace vidora::base

#endif  // VIDORA_BASE_THREAD_ANNOTATIONS_H
