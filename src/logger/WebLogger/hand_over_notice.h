#ifndef ZEPH_LOGGER_WEBLOGGER_HAND_OVER_NOTICE_H
#define ZEPH_LOGGER_WEBLOGGER_HAND_OVER_NOTICE_H

#include <chrono>
#include <condition_variable>
#include <mutex>

// Tells a thread that handed a record over that the receiver is done with it.
class HandOverNotice {
 public:
  void markDone() {
    {
      std::lock_guard lock(mutex_);
      done_ = true;
    }
    changed_.notify_all();
  }

  // True when marked done within `timeout`.
  bool waitFor(std::chrono::milliseconds timeout) {
    std::unique_lock lock(mutex_);
    return changed_.wait_for(lock, timeout, [this] { return done_; });
  }

 private:
  std::mutex mutex_;
  std::condition_variable changed_;
  bool done_ = false;  // guarded by mutex_
};

#endif  // ZEPH_LOGGER_WEBLOGGER_HAND_OVER_NOTICE_H
