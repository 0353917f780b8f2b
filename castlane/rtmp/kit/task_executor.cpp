#include "rtmp/kit/task_executor.h"

#include <future>

namespace zephcastlane::kit {

void TaskExecutorInterface::sync(const std::function<void()>& task) { syncVia(false, task); }

void TaskExecutorInterface::sync_first(const std::function<void()>& task) { syncVia(true, task); }

void TaskExecutorInterface::syncVia(bool first, const std::function<void()>& task) {
  auto done = std::make_shared<std::promise<void>>();
  std::future<void> finished = done->get_future();
  auto job = [task, done] {
    struct Signal {
      std::promise<void>* promise;
      ~Signal() { promise->set_value(); }
    } signal{done.get()};
    task();
  };
  Task::Ptr handle = first ? async_first(job, true) : async(job, true);
  // A null handle means the job ran inline or was refused; either way there is nothing to wait for.
  if (handle && !handle->cancelled()) finished.wait();
}

}  // namespace zephcastlane::kit
