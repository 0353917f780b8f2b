#ifndef CASTLANE_RTMP_KIT_TASK_EXECUTOR_H
#define CASTLANE_RTMP_KIT_TASK_EXECUTOR_H

#include <functional>
#include <memory>

#include "rtmp/kit/task_cancelable.h"
#include "rtmp/kit/thread_load_counter.h"

namespace zephcastlane::kit {

// Posting jobs to a loop; `sync` posts and waits (on the loop itself the job runs inline).
class TaskExecutorInterface {
 public:
  virtual ~TaskExecutorInterface() = default;
  virtual Task::Ptr async(std::function<void()> task, bool maySync = true) = 0;
  virtual Task::Ptr async_first(std::function<void()> task, bool maySync = true) {
    return async(std::move(task), maySync);
  }
  void sync(const std::function<void()>& task);
  void sync_first(const std::function<void()>& task);

 private:
  void syncVia(bool first, const std::function<void()>& task);
};

class TaskExecutor : public ThreadLoadCounter, public TaskExecutorInterface {
 public:
  using Ptr = std::shared_ptr<TaskExecutor>;
  TaskExecutor(uint64_t maxSamples = 32, uint64_t windowMicros = 2000000)
      : ThreadLoadCounter(maxSamples, windowMicros) {}
};

}  // namespace zephcastlane::kit

#endif  // CASTLANE_RTMP_KIT_TASK_EXECUTOR_H
