#include "platform/worker_task_runner.h"

#include <utility>

#include "zephcc/zephcc.h"

namespace zephcc::platform {

WorkerTaskRunner::~WorkerTaskRunner() { Stop(); }

zephcc_result_e WorkerTaskRunner::Start() {
  std::lock_guard lock(mutex_);
  if (running_) return ZEPHCC_RESULT_BAD_STATE;
  thread_.start(base::MessageLoop::DEFAULT);
  running_ = true;
  stopping_ = false;
  return ZEPHCC_RESULT_OK;
}

zephcc_result_e WorkerTaskRunner::Post(Task task) {
  if (!task) return ZEPHCC_RESULT_INVALID_ARGUMENT;
  std::lock_guard lock(mutex_);
  if (!running_ || stopping_) return ZEPHCC_RESULT_BAD_STATE;
  thread_.postTask(std::move(task));
  return ZEPHCC_RESULT_OK;
}

void WorkerTaskRunner::Stop() {
  {
    std::lock_guard lock(mutex_);
    if (!running_ || stopping_) return;
    stopping_ = true;
  }
  // The quit goes behind every accepted task, so the worker drains the queue first. The lock
  // is not held: the draining tasks may still call Post (and are refused).
  thread_.stop();
  std::lock_guard lock(mutex_);
  running_ = false;
  stopping_ = false;
}

}  // namespace zephcc::platform
