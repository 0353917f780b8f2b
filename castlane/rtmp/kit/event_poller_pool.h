#ifndef CASTLANE_RTMP_KIT_EVENT_POLLER_POOL_H
#define CASTLANE_RTMP_KIT_EVENT_POLLER_POOL_H

#include <atomic>
#include <cstddef>

#include "rtmp/kit/task_executor_getter.h"

namespace zephcastlane::kit {

// The loops that carry the kit's servers, connections, media sources and timers.
// Process-wide; its first use creates the loops ("event poller 0", "event poller 1", ...).
class EventPollerPool final : public TaskExecutorGetterImp {
 public:
  static EventPollerPool& Instance();
  static void setPoolSize(size_t size);

  // Fills an empty pool; a pool with loops is left alone.
  void restart();
  // The calling thread's own loop when it is one of the pool's and preferCurrent is set,
  // else the least loaded loop; null for an empty pool.
  EventPoller::Ptr getPoller(bool preferCurrent = true);
  void preferCurrentThread(bool flag) { preferCurrentThread_ = flag; }

 private:
  EventPollerPool();
  std::atomic<bool> preferCurrentThread_{true};
};

// The loops that carry background work ("work poller 0", ...), at a lower priority.
class WorkThreadPool final : public TaskExecutorGetterImp {
 public:
  static WorkThreadPool& Instance();
  static void setPoolSize(size_t size);

  void restart();
  EventPoller::Ptr getPoller() { return getExecutor(); }

 private:
  WorkThreadPool();
};

}  // namespace zephcastlane::kit

#endif  // CASTLANE_RTMP_KIT_EVENT_POLLER_POOL_H
