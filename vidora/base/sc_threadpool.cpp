// FIFO job pools whose workers are jobs of the process-wide thread pool.
#include <algorithm>
#include <condition_variable>
#include <deque>
#include <memory>
#include <mutex>
#include <vector>

#include "base/export_guard.h"
#include "vidora/sc_thread.h"

namespace {
constexpr char kWorkerName[] = "thread pool";
}  // namespace

struct SCThreadPool {
  struct Worker {
    SCThreadPool* pool;
    SCThread* thread = nullptr;
    bool quit = false;  // guarded by the pool's mutex
  };

  std::vector<std::unique_ptr<Worker>> workers;
  std::deque<SCJob> queue;
  std::mutex mutex;
  std::condition_variable condition;
  bool closing = false;
  bool discard_on_close = false;
};

namespace {

void FuncExec(const SCJob& job) {
  if (job.function) job.function(job.argument);
}

void RunWorker(void* user, void* data) {
  auto* pool = static_cast<SCThreadPool*>(user);
  auto* worker = static_cast<SCThreadPool::Worker*>(data);
  std::unique_lock lock(pool->mutex);
  for (;;) {
    pool->condition.wait(lock, [&] { return !pool->queue.empty() || worker->quit; });
    if (worker->quit) break;
    const SCJob job = pool->queue.front();
    pool->queue.pop_front();
    lock.unlock();
    FuncExec(job);
    lock.lock();
  }
  if (pool->discard_on_close) return;
  // Quitting without discard: run what is still queued.
  while (!pool->queue.empty()) {
    const SCJob job = pool->queue.front();
    pool->queue.pop_front();
    lock.unlock();
    FuncExec(job);
    lock.lock();
  }
}

void StopWorkers(SCThreadPool* pool) {
  for (auto& worker : pool->workers) worker->quit = true;
  pool->closing = true;
  pool->condition.notify_all();
}

}  // namespace

SCThreadPool* SCThreadPool_Create(int32_t workers) {
  return vidora::base::GuardExport<SCThreadPool*>(nullptr, [&]() -> SCThreadPool* {
    auto pool = std::make_unique<SCThreadPool>();
    const int32_t count = std::max(workers, 1);
    for (int32_t i = 0; i < count; ++i) {
      pool->workers.push_back(std::make_unique<SCThreadPool::Worker>());
      pool->workers.back()->pool = pool.get();
    }
    // Workers start only after the list is complete, so none sees it change.
    for (auto& worker : pool->workers) {
      worker->thread = SCThread_Create(RunWorker, pool.get(), worker.get(), kWorkerName);
    }
    return pool.release();
  });
}

int32_t SCThreadPool_PushJob(SCThreadPool* pool, SCJob* job) {
  return vidora::base::GuardExport<int32_t>(-1, [&]() -> int32_t {
    if (!pool || !job) return -1;
    std::lock_guard lock(pool->mutex);
    if (pool->closing) return -1;
    pool->queue.push_back(*job);
    pool->condition.notify_one();
    return 0;
  });
}

int32_t SCThreadPool_TaskCount(SCThreadPool* pool) {
  return vidora::base::GuardExport<int32_t>(0, [&]() -> int32_t {
    if (!pool) return 0;
    std::lock_guard lock(pool->mutex);
    return static_cast<int32_t>(pool->queue.size());
  });
}

void SCThreadPool_Close(SCThreadPool* pool, int32_t discard) {
  vidora::base::GuardExport([&] {
    if (!pool) return;
    std::lock_guard lock(pool->mutex);
    pool->discard_on_close = discard != 0;
    StopWorkers(pool);
  });
}

void SCThreadPool_Destory(SCThreadPool* pool) {
  vidora::base::GuardExport([&] {
    if (!pool) return;
    {
      std::lock_guard lock(pool->mutex);
      StopWorkers(pool);
    }
    for (auto& worker : pool->workers) SCThread_Destroy(worker->thread);
    delete pool;  // jobs still queued are dropped with it
  });
}
