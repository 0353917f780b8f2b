#ifndef CASTLANE_TESTING_CALLBACK_SLOT_H
#define CASTLANE_TESTING_CALLBACK_SLOT_H


#include <mutex>
#include <utility>

namespace zephcc::testing {

// A callback a fake keeps for its test, set and read from any thread.
template <typename Callback>
class CallbackSlot {
 public:
  void Set(Callback callback) {
    std::lock_guard<std::mutex> lock(mutex_);
    callback_ = std::move(callback);
  }
  Callback Get() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return callback_;
  }

 private:
  mutable std::mutex mutex_;
  Callback callback_;
};

}  // namespace zephcc::testing

#endif  // CASTLANE_TESTING_CALLBACK_SLOT_H
