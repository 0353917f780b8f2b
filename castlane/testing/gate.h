#ifndef CASTLANE_TESTING_GATE_H
#define CASTLANE_TESTING_GATE_H

#include <condition_variable>
#include <mutex>

namespace zephcc::testing {

// A latch a fake's start waits on.
class Gate {
 public:
  void Close() {
    std::lock_guard<std::mutex> lock(mutex_);
    open_ = false;
  }
  // Notifies under the lock: the woken start may end and its runtime be destroyed right after.
  void Open() {
    std::lock_guard<std::mutex> lock(mutex_);
    open_ = true;
    changed_.notify_all();
  }
  void Wait() {
    std::unique_lock<std::mutex> lock(mutex_);
    changed_.wait(lock, [this] { return open_; });
  }

 private:
  std::mutex mutex_;
  std::condition_variable changed_;
  bool open_ = true;
};

}  // namespace zephcc::testing

#endif  // CASTLANE_TESTING_GATE_H
