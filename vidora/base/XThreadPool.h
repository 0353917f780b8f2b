#ifndef VIDORA_BASE_XTHREADPOOL_H
#define VIDORA_BASE_XTHREADPOOL_H

#include <memory>
#include <mutex>
#include <vector>

#include "base/XAtom.h"
#include "base/XThread.h"

// A pool of parked OS threads. A job runs on an idle worker or on a new one; the pool grows to
// the largest number of jobs ever running at once. A thread that is not auto-release stays in
// use until its owner has waited for it (ReleaseThread) and the next CreateThread reclaims it.
class XThreadPool {
 public:
  XThreadPool() = default;
  // Waits for every thread's job, then ends every thread.
  ~XThreadPool();
  XThreadPool(const XThreadPool&) = delete;
  XThreadPool& operator=(const XThreadPool&) = delete;

  // Returns the thread, or null for an auto-release job (it returns itself to the pool).
  XThread* CreateThread(XThread::Function function, void* user, void* data, bool autoRelease);
  // Waits until the thread's job has ended; null is ignored.
  void ReleaseThread(XThread* thread);
  // Marks a thread not in use.
  void ReleaseThreadInternal(XThread* thread);
  void WaitAll();
  int GetWorkerCount() { return workers_.Get(); }
  int GetWorkerCountPeak();

 private:
  void MarkUnused(XThread* thread);  // caller holds mutex_

  std::mutex mutex_;  // guards threads_, workers_peak_ and the threads' in_use flags
  std::vector<std::unique_ptr<XThread>> threads_;  // creation order
  XAtom workers_;
  int workers_peak_ = 0;
};

#endif  // VIDORA_BASE_XTHREADPOOL_H
