// A process-wide service call that tests put a fake in place of; read by task threads.
#pragma once

#include <mutex>
#include <utility>

template <typename Call>
class ReplaceableCall {
 public:
  void set(Call call) {
    std::lock_guard lock(mutex_);
    call_ = std::move(call);
  }
  // A copy, so the caller runs it without the lock.
  Call get() const {
    std::lock_guard lock(mutex_);
    return call_;
  }

 private:
  mutable std::mutex mutex_;
  Call call_;  // guarded by mutex_
};
