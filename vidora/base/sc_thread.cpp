// Named jobs on the one process-wide XThreadPool.
#include <memory>
#include <mutex>
#include <string>

#include "base/XThreadPool.h"
#include "base/export_guard.h"
#include "vidora/sc_thread.h"

namespace {

// One job and its name; the name travels with the job for debugging only.
struct ThreadJob {
  SCThreadFunction function;
  void* user;
  void* data;
  std::string name;
};

void RunThreadJob(void* job, void*) {
  const std::unique_ptr<ThreadJob> owned(static_cast<ThreadJob*>(job));
  owned->function(owned->user, owned->data);
}

std::mutex& PoolMutex() {
  static std::mutex mutex;
  return mutex;
}

std::unique_ptr<XThreadPool>& ProcessPool() {
  static std::unique_ptr<XThreadPool> pool;
  return pool;
}

XThread* ToThread(SCThread* handle) {
  return reinterpret_cast<XThread*>(handle);
}

}  // namespace

SCThread* SCThread_Create(SCThreadFunction function, void* user, void* data, const char* name) {
  return vidora::base::GuardExport<SCThread*>(nullptr, [&]() -> SCThread* {
    if (!function) return nullptr;
    auto job = std::make_unique<ThreadJob>(ThreadJob{function, user, data, name ? name : ""});
    std::lock_guard lock(PoolMutex());
    auto& pool = ProcessPool();
    if (!pool) pool = std::make_unique<XThreadPool>();
    XThread* thread = pool->CreateThread(RunThreadJob, job.release(), nullptr, false);
    return reinterpret_cast<SCThread*>(thread);
  });
}

void SCThread_Destroy(SCThread* thread) {
  vidora::base::GuardExport([&] {
    if (thread) ToThread(thread)->Wait();
  });
}

void SCThread_Terminate() {
  vidora::base::GuardExport([&] {
    std::unique_ptr<XThreadPool> pool;
    {
      std::lock_guard lock(PoolMutex());
      pool.swap(ProcessPool());
    }
    pool.reset();  // waits for every job, outside the lock so jobs may still create threads
  });
}

int32_t SCThread_WorkerCount() {
  return vidora::base::GuardExport<int32_t>(0, [&]() -> int32_t {
    std::lock_guard lock(PoolMutex());
    const auto& pool = ProcessPool();
    return pool ? pool->GetWorkerCount() : 0;
  });
}
