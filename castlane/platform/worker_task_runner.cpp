#include "platform/worker_task_runner.h"

#include "platform/result_codes.h"

namespace zephcc::platform {

WorkerTaskRunner::~WorkerTaskRunner() { Stop(); }

std::uint32_t WorkerTaskRunner::Start() {
  std::lock_guard lock(mutex_);
  if (running_) return kResultBadState;
  running_ = true;
  stopping_ = false;
  worker_ = std::thread([this] { WorkerLoop(); });
  return kResultOk;
}

std::uint32_t WorkerTaskRunner::Post(Task task) {
  if (!task) return kResultInvalidArgument;
  {
    std::lock_guard lock(mutex_);
    if (!running_ || stopping_) return kResultBadState;
    queue_.push_back(std::move(task));
  }
  wake_.notify_one();
  return kResultOk;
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
