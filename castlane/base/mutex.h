#ifndef CASTLANE_BASE_MUTEX_H
#define CASTLANE_BASE_MUTEX_H

#include <mutex>

#include "base/thread_annotations.h"

namespace base {

// std::mutex as a lock the thread-safety analysis knows: members marked GUARDED_BY one of these
// are checked at compile time in clang builds. It meets the standard's Lockable requirements, so
// std::unique_lock and std::condition_variable_any take it as they take std::mutex.
class CAPABILITY("mutex") Mutex {
 public:
  Mutex() = default;
  Mutex(const Mutex&) = delete;
  Mutex& operator=(const Mutex&) = delete;

  void lock() ACQUIRE() { mutex_.lock(); }
  void unlock() RELEASE() { mutex_.unlock(); }
  bool try_lock() TRY_ACQUIRE(true) { return mutex_.try_lock(); }

 private:
  std::mutex mutex_;
};

// Holds a Mutex from construction to destruction (std::lock_guard for base::Mutex).
class SCOPED_CAPABILITY MutexLock {
 public:
  explicit MutexLock(Mutex& mutex) ACQUIRE(mutex) : mutex_(mutex) { mutex_.lock(); }
  ~MutexLock() RELEASE() { mutex_.unlock(); }
  MutexLock(const MutexLock&) = delete;
  MutexLock& operator=(const MutexLock&) = delete;

 private:
  Mutex& mutex_;
};

}  // namespace base

#endif  // CASTLANE_BASE_MUTEX_H
