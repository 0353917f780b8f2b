#ifndef CASTLANE_PLATFORM_WORKER_TASK_RUNNER_H
#define CASTLANE_PLATFORM_WORKER_TASK_RUNNER_H

#include <mutex>

#include "base/thread.h"
#include "platform/task_runner.h"

namespace zephcc::platform {

// Runs tasks one at a time, in the order Post accepted them, on one thread of its own (a
// base::Thread with the default loop). Stop lets the worker finish every queued task before
// it ends; it must not be called from one of the runner's own tasks.
class WorkerTaskRunner final : public ITaskRunner {
 public:
  WorkerTaskRunner() = default;
  WorkerTaskRunner(const WorkerTaskRunner&) = delete;
  WorkerTaskRunner& operator=(const WorkerTaskRunner&) = delete;
  ~WorkerTaskRunner() override;

  zephcc_result_e Start();
  zephcc_result_e Post(Task task) override;
  void Stop();

 private:
  std::mutex mutex_;
  base::Thread thread_;  // started and stopped only while running_ and stopping_ say so
  bool running_ = false;
  bool stopping_ = false;
};

}  // namespace zephcc::platform

#endif  // CASTLANE_PLATFORM_WORKER_TASK_RUNNER_H
