#include "platform/worker_task_runner.h"

#include "zephcc/zephcc.h"

namespace zephcc::platform {

WorkerTaskRunner::~WorkerTaskRunner() { Stop(); }

zephcc_result_e WorkerTaskRunner::Start() {
  std::lock_guard lock(mutex_);
  if (running_) return ZEPHCC_RESULT_BAD_STATE;
  running_ = true;
  stopping_ = false;
  worker_ = std::thread([this] { WorkerLoop(); });
  return ZEPHCC_RESULT_OK;
}

zephcc_result_e WorkerTaskRunner::Post(Task task) {
  if (!task) return ZEPHCC_RESULT_INVALID_ARGUMENT;
  {
    std::lock_guard lock(mutex_);
    if (!running_ || stopping_) return ZEPHCC_RESULT_BAD_STATE;
    queue_.push_back(std::move(task));
  }
  wake_.notify_one();
  return ZEPHCC_RESULT_OK;
}

void WorkerTaskRunner::Stop() {
  std::thread worker;
  {
    std::lock_guard lock(mutex_);
    if (!running_ || stopping_) return;
    stopping_ = true;
    worker = std::move(worker_);
  }
  wake_.notify_all();
  if (worker.joinable()) worker.join();
  std::lock_guard lock(mutex_);
  running_ = false;
  stopping_ = false;
  queue_.clear();
}

void WorkerTaskRunner::WorkerLoop() {
  for (;;) {
    Task task;
    {
      std::unique_lock lock(mutex_);
      wake_.wait(lock, [this] { return stopping_ || !queue_.empty(); });
      if (queue_.empty()) return;
      task = std::move(queue_.front());
      queue_.pop_front();
    }
    task();
  }
}

}  // namespace zephcc::platform
