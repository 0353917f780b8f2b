#include "base/XThreadPool.h"

#include <algorithm>

XThreadPool::~XThreadPool() {
  WaitAll();
  std::vector<std::unique_ptr<XThread>> threads;
  {
    std::lock_guard lock(mutex_);
    threads.swap(threads_);
  }
  // Joined outside the lock: an auto-release worker may still be returning itself.
  for (auto& thread : threads) thread.reset();
  workers_.Set(0);
}

XThread* XThreadPool::CreateThread(XThread::Function function, void* user, void* data,
                                   bool autoRelease) {
  std::lock_guard lock(mutex_);
  XThread* chosen = nullptr;
  for (const auto& thread : threads_) {
    // A finished job whose owner has waited for it gives its thread back.
    if (!thread->auto_release_ && thread->in_use_ && thread->busy_.Get() == 0 &&
        !thread->started_) {
      MarkUnused(thread.get());
    }
    if (!chosen && !thread->in_use_) chosen = thread.get();
  }
  if (!chosen) {
    threads_.push_back(std::make_unique<XThread>(this));
    chosen = threads_.back().get();
  }
  const int workers = workers_.Add(1) + 1;
  workers_peak_ = std::max(workers_peak_, workers);
  chosen->function_ = function;
  chosen->user_ = user;
  chosen->data_ = data;
  chosen->auto_release_ = autoRelease;
  chosen->in_use_ = true;
  chosen->Start();
  return autoRelease ? nullptr : chosen;
}

void XThreadPool::ReleaseThread(XThread* thread) {
  if (thread) thread->Wait();
}

void XThreadPool::ReleaseThreadInternal(XThread* thread) {
  std::lock_guard lock(mutex_);
  MarkUnused(thread);
}

void XThreadPool::WaitAll() {
  std::vector<XThread*> threads;
  {
    std::lock_guard lock(mutex_);
    for (const auto& thread : threads_) threads.push_back(thread.get());
  }
  // Waiting outside the lock lets running jobs still hand out threads.
  for (XThread* thread : threads) thread->Wait();
}

int XThreadPool::GetWorkerCountPeak() {
  std::lock_guard lock(mutex_);
  return workers_peak_;
}

void XThreadPool::MarkUnused(XThread* thread) {
  if (thread->in_use_.exchange(false)) workers_.Add(-1);
}
