#ifndef CASTLANE_RTMP_KIT_TASK_EXECUTOR_GETTER_H
#define CASTLANE_RTMP_KIT_TASK_EXECUTOR_GETTER_H

#include <cstddef>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "rtmp/kit/event_poller.h"

namespace zephcastlane::kit {

// A pool of event loops that hands out the least loaded one. The pool can be emptied
// (requestShutdown, then join) and filled again (restart) within one process.
class TaskExecutorGetterImp {
 public:
  virtual ~TaskExecutorGetterImp() = default;

  EventPoller::Ptr getExecutor();
  size_t getExecutorSize();
  std::vector<int> getExecutorLoad();
  void for_each(const std::function<void(const EventPoller::Ptr&)>& fn);

  // Asks every loop to stop; returns at once.
  void requestShutdown();
  // Takes every loop out of the pool and joins it; must follow requestShutdown and must not
  // run on one of the pool's loops.
  void join();
  void shutdown();
  bool isIdle();
  uint64_t activityEpoch();
  // Waits until every loop of the pool is idle and stayed so across one whole pass.
  void waitForIdle();
  EventPoller::Ptr getFirstPoller();

 protected:
  size_t addPoller(const std::string& name, size_t size, int priority, bool registerThread);
  std::vector<EventPoller::Ptr> snapshotExecutors();
  std::vector<EventPoller::Ptr> takeExecutors();

 private:
  std::mutex mutex_;
  size_t rotation_ = 0;
  std::vector<EventPoller::Ptr> executors_;
};

}  // namespace zephcastlane::kit

#endif  // CASTLANE_RTMP_KIT_TASK_EXECUTOR_GETTER_H
