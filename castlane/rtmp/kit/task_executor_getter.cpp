#include "rtmp/kit/task_executor_getter.h"

#include <algorithm>
#include <thread>

#include "rtmp/kit/thread_naming.h"

namespace zephcastlane::kit {

EventPoller::Ptr TaskExecutorGetterImp::getExecutor() {
  std::lock_guard<std::mutex> lock(mutex_);
  if (executors_.empty()) return nullptr;
  size_t pos = rotation_ < executors_.size() ? rotation_ : 0;
  EventPoller::Ptr best = executors_[pos];
  int bestLoad = best->load();
  for (size_t i = 0; i < executors_.size() && bestLoad != 0; ++i) {
    pos = (pos + 1) % executors_.size();
    const int load = executors_[pos]->load();
    if (load < bestLoad) {
      best = executors_[pos];
      bestLoad = load;
    }
  }
  rotation_ = pos;
  return best;
}

size_t TaskExecutorGetterImp::getExecutorSize() {
  std::lock_guard<std::mutex> lock(mutex_);
  return executors_.size();
}

std::vector<int> TaskExecutorGetterImp::getExecutorLoad() {
  std::vector<int> loads;
  for (const auto& executor : snapshotExecutors()) loads.push_back(executor->load());
  return loads;
}

void TaskExecutorGetterImp::for_each(const std::function<void(const EventPoller::Ptr&)>& fn) {
  for (const auto& executor : snapshotExecutors()) fn(executor);
}

std::vector<EventPoller::Ptr> TaskExecutorGetterImp::snapshotExecutors() {
  std::lock_guard<std::mutex> lock(mutex_);
  return executors_;
}

std::vector<EventPoller::Ptr> TaskExecutorGetterImp::takeExecutors() {
  std::lock_guard<std::mutex> lock(mutex_);
  rotation_ = 0;
  return std::exchange(executors_, {});
}

size_t TaskExecutorGetterImp::addPoller(const std::string& name, size_t size, int priority,
                                        bool registerThread) {
  const size_t cpus = std::max<size_t>(1, std::thread::hardware_concurrency());
  if (size == 0) size = cpus;
  std::vector<EventPoller::Ptr> created;
  for (size_t i = 0; i < size; ++i) {
    const std::string fullName = name + " " + std::to_string(i);
    auto poller = std::make_shared<EventPoller>(fullName);
    poller->runLoop(false, registerThread);
    poller->async([fullName, priority] {
      SetCurrentThreadPriority(priority);
      SetCurrentThreadName(fullName);
      // CPU affinity is left to the scheduler on this platform.
    });
    created.push_back(std::move(poller));
  }
  std::lock_guard<std::mutex> lock(mutex_);
  executors_.insert(executors_.end(), created.begin(), created.end());
  return size;
}

void TaskExecutorGetterImp::requestShutdown() {
  for (const auto& executor : snapshotExecutors()) executor->requestShutdown();
}

void TaskExecutorGetterImp::join() {
  std::vector<EventPoller::Ptr> taken = takeExecutors();
  for (const auto& executor : taken) executor->join();
  // Released here, after their threads have ended.
}

void TaskExecutorGetterImp::shutdown() {
  requestShutdown();
  join();
}

bool TaskExecutorGetterImp::isIdle() {
  for (const auto& executor : snapshotExecutors()) {
    if (!executor->isIdle()) return false;
  }
  return true;
}

uint64_t TaskExecutorGetterImp::activityEpoch() {
  uint64_t sum = 0;
  for (const auto& executor : snapshotExecutors()) sum += executor->activityEpoch();
  return sum;
}

void TaskExecutorGetterImp::waitForIdle() {
  const std::vector<EventPoller::Ptr> loops = snapshotExecutors();
  for (;;) {
    uint64_t before = 0;
    for (const auto& loop : loops) before += loop->activityEpoch();
    for (const auto& loop : loops) loop->waitForIdle();
    uint64_t after = 0;
    bool allIdle = true;
    for (const auto& loop : loops) {
      after += loop->activityEpoch();
      if (allIdle && !loop->isIdle()) allIdle = false;
    }
    if (allIdle && before == after) return;
  }
}

EventPoller::Ptr TaskExecutorGetterImp::getFirstPoller() {
  std::lock_guard<std::mutex> lock(mutex_);
  return executors_.empty() ? nullptr : executors_.front();
}

}  // namespace zephcastlane::kit
