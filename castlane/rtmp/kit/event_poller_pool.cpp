#include "rtmp/kit/event_poller_pool.h"

#include <string>

#include "rtmp/kit/kit_logger.h"

namespace zephcastlane::kit {
namespace {

constexpr int kHighestPriority = 4;
constexpr int kLowestPriority = 0;
std::atomic<size_t> eventPoolSize{0};
std::atomic<size_t> workPoolSize{0};

}  // namespace

EventPollerPool& EventPollerPool::Instance() {
  // Never destroyed: kit threads may still look the pool up during process exit.
  static EventPollerPool* const pool = new EventPollerPool();
  return *pool;
}

void EventPollerPool::setPoolSize(size_t size) { eventPoolSize = size; }

EventPollerPool::EventPollerPool() { restart(); }

void EventPollerPool::restart() {
  if (getExecutorSize() != 0) return;
  const size_t created = addPoller("event poller", eventPoolSize, kHighestPriority, true);
  KIT_LOG(kLogInfo, "EventPoller created size: " + std::to_string(created));
}

EventPoller::Ptr EventPollerPool::getPoller(bool preferCurrent) {
  if (preferCurrent && preferCurrentThread_) {
    EventPoller::Ptr current = EventPoller::getCurrentPoller();
    if (current) return current;
  }
  return getExecutor();
}

WorkThreadPool& WorkThreadPool::Instance() {
  static WorkThreadPool* const pool = new WorkThreadPool();
  return *pool;
}

void WorkThreadPool::setPoolSize(size_t size) { workPoolSize = size; }

WorkThreadPool::WorkThreadPool() { restart(); }

void WorkThreadPool::restart() {
  if (getExecutorSize() != 0) return;
  addPoller("work poller", workPoolSize, kLowestPriority, false);
}

}  // namespace zephcastlane::kit
