#ifndef VIDORA_CAPTURE_JOBPOOL_H
#define VIDORA_CAPTURE_JOBPOOL_H

// Owns one of the library's job pools; destroying it runs the jobs still queued.

#include "capture/BaseServices.h"

namespace vidora::capture {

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

 private:
  SCThreadPool* pool_;
};

}  // namespace vidora::capture

#endif  // VIDORA_CAPTURE_JOBPOOL_H
