#ifndef CASTLANE_RTMP_KIT_TASK_CANCELABLE_H
#define CASTLANE_RTMP_KIT_TASK_CANCELABLE_H

#include <functional>
#include <memory>
#include <mutex>

namespace zephcastlane::kit {

// A posted job that its poster may cancel before it runs; a cancelled job runs as a no-op
// that returns the result type's default (0 for a delay task, which ends it).
template <typename Result>
class TaskCancelableImp {
 public:
  using Ptr = std::shared_ptr<TaskCancelableImp>;
  explicit TaskCancelableImp(std::function<Result()> fn) : fn_(std::move(fn)) {}

  void cancel() {
    std::lock_guard<std::mutex> lock(mutex_);
    fn_ = nullptr;
  }
  bool cancelled() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return !fn_;
  }
  Result operator()() {
    std::function<Result()> fn;
    {
      std::lock_guard<std::mutex> lock(mutex_);
      fn = fn_;
    }
    if (!fn) return Result();
    return fn();
  }

 private:
  mutable std::mutex mutex_;
  std::function<Result()> fn_;
};

using Task = TaskCancelableImp<void>;
using DelayTask = TaskCancelableImp<uint64_t>;

}  // namespace zephcastlane::kit

#endif  // CASTLANE_RTMP_KIT_TASK_CANCELABLE_H
