#ifndef VIDORA_CAPTURE_JOBPOOL_H
#define VIDORA_CAPTURE_JOBPOOL_H

// Owns one of the library's job pools; destroying it runs the jobs still queued. Also the
// hand-over of C++ tasks to any queue that takes SCJob records.

#include <functional>
#include <memory>
#include <utility>

#include "capture/BaseServices.h"

namespace vidora::capture {

// Queues the task through `push` (0 when the job is accepted). The queue owns the task
// once it accepts it; a refused task is destroyed on the calling thread without running.
template <typename Push>
bool PostTask(Push&& push, std::function<void()> task) {
  using Task = std::function<void()>;
  auto owned = std::make_unique<Task>(std::move(task));
  SCJob job{};
  job.function = [](void* argument) {
    const std::unique_ptr<Task> adopted(static_cast<Task*>(argument));
    (*adopted)();
  };
  job.argument = owned.get();
  if (push(&job) != 0) return false;
  static_cast<void>(owned.release());  // the job adopts it
  return true;
}

class JobPool {
 public:
  explicit JobPool(int workers) : pool_(SCThreadPool_Create(workers)) {}
  ~JobPool() {
    if (pool_) SCThreadPool_Destory(pool_);
  }
  JobPool(const JobPool&) = delete;
  JobPool& operator=(const JobPool&) = delete;

  // False when the pool refused the job (closing or missing).
  bool Push(void (*function)(void*), void* argument) {
    if (!pool_) return false;
    SCJob job{};
    job.function = function;
    job.argument = argument;
    return SCThreadPool_PushJob(pool_, &job) == 0;
  }

  // Runs the task on the pool; see PostTask for who owns it.
  bool Post(std::function<void()> task) {
    if (!pool_) return false;
    return PostTask([this](SCJob* job) { return SCThreadPool_PushJob(pool_, job); },
                    std::move(task));
  }

 private:
  SCThreadPool* pool_;
};

}  // namespace vidora::capture

#endif  // VIDORA_CAPTURE_JOBPOOL_H
