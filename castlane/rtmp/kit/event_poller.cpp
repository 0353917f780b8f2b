#include "rtmp/kit/event_poller.h"

#include <asio/post.hpp>
#include <future>
#include <stdexcept>
#include <utility>

#include "rtmp/kit/kit_logger.h"
#include "rtmp/kit/millisecond_clock.h"

namespace zephcastlane::kit {
namespace {

thread_local std::weak_ptr<EventPoller> currentPoller;

template <typename Fn>
void RunLogged(const char* what, Fn&& fn) {
  try {
    fn();
  } catch (const std::exception& error) {
    EventPoller::LogTaskException(what, error.what());
  } catch (...) {
    EventPoller::LogTaskException(what, nullptr);
  }
}

}  // namespace

void EventPoller::LogTaskException(const char* kind, const char* text) {
  if (text != nullptr) {
    KIT_LOG(kLogError, std::string("Exception occurred when do ") + kind + ": " + text);
  } else {
    KIT_LOG(kLogError, std::string("Unknown exception occurred when do ") + kind);
  }
}

EventPoller::EventPoller(std::string name)
    : TaskExecutor(32, 2000000), name_(std::move(name)) {
  keepRunning_.emplace(context_.get_executor());
}

EventPoller::~EventPoller() {
  requestShutdown();
  join();
  KIT_LOG(kLogInfo, "Destroy EventPoller: " + name_);
}

void EventPoller::runLoop(bool blocked, bool registerCurrent) {
  if (blocked) {
    loop(registerCurrent);
    return;
  }
  std::promise<void> started;
  std::future<void> running = started.get_future();
  thread_ = std::make_unique<std::thread>([this, registerCurrent, &started] {
    threadId_.store(std::this_thread::get_id());
    started.set_value();
    loop(registerCurrent);
  });
  running.wait();
}

void EventPoller::loop(bool registerCurrent) {
  threadId_.store(std::this_thread::get_id());
  if (registerCurrent) currentPoller = weak_from_this();
  exit_ = false;
  while (!exit_) {
    startSleep();
    const size_t ran = context_.run_one();
    sleepWakeUp();
    if (ran == 0) break;  // stopped
  }
  if (registerCurrent) currentPoller.reset();
}

Task::Ptr EventPoller::async(std::function<void()> task, bool maySync) {
  return post(std::move(task), maySync, false);
}

Task::Ptr EventPoller::async_first(std::function<void()> task, bool maySync) {
  return post(std::move(task), maySync, true);
}

Task::Ptr EventPoller::post(Job task, bool maySync, bool front) {
  const bool current = isCurrentThread();
  bool runNow = maySync && current;
  if (current && !runNow) {
    // The loop's own code posting after a shutdown request runs the job at once instead
    // of queueing it behind the shutdown.
    std::lock_guard<std::mutex> lock(mutex_);
    runNow = !accepting_;
  }
  if (runNow) {
    {
      std::lock_guard<std::mutex> lock(mutex_);
      if (exit_) return nullptr;
      ++submitted_;
      ++executing_;
      ++epoch_;
    }
    struct Complete {
      EventPoller* poller;
      ~Complete() { poller->completeExecution(true); }
    } complete{this};
    task();
    return nullptr;
  }
  auto handle = std::make_shared<Task>(std::move(task));
  {
    std::lock_guard<std::mutex> lock(mutex_);
    if (!accepting_) return nullptr;
    if (front) {
      tasks_.push_front(handle);
    } else {
      tasks_.push_back(handle);
    }
    ++submitted_;
    ++epoch_;
  }
  asio::post(context_, [this] { processLocalTasks(); });
  return handle;
}

void EventPoller::beginExecution() {
  std::lock_guard<std::mutex> lock(mutex_);
  ++executing_;
  ++epoch_;
}

void EventPoller::completeExecution(bool counted) {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    if (counted) ++completed_;
    --executing_;
    ++epoch_;
  }
  idle_.notify_all();
}

void EventPoller::processLocalTasks() {
  std::deque<Task::Ptr> batch;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    batch.swap(tasks_);
  }
  // Every job taken runs, also those behind the shutdown job.
  for (const Task::Ptr& task : batch) {
    beginExecution();
    RunLogged("async task", [&] { (*task)(); });
    completeExecution(true);
  }
}

void EventPoller::requestShutdown() {
  if (shutdownRequested_.load()) return;
  auto shutdown = std::make_shared<Task>([this] { runShutdown(); });
  {
    std::lock_guard<std::mutex> lock(mutex_);
    if (shutdownRequested_.load()) return;
    tasks_.push_back(shutdown);
    shutdownRequested_.store(true);
    accepting_ = false;
    ++submitted_;
    ++epoch_;
  }
  asio::post(context_, [this] { processLocalTasks(); });
}

void EventPoller::runShutdown() {
  delayTasks_.clear();
  delayTimer_.cancel();
  exit_ = true;
  keepRunning_.reset();
  context_.stop();
}

void EventPoller::join() {
  if (!thread_) return;
  if (isCurrentThread()) throw std::logic_error("EventPoller cannot join its owner thread");
  if (thread_->joinable()) thread_->join();
  thread_.reset();
  threadId_.store(std::thread::id());  // a later thread may get the same id
}

bool EventPoller::isIdle() {
  std::lock_guard<std::mutex> lock(mutex_);
  return completed_ == submitted_ && executing_ == 0 && tasks_.empty();
}

uint64_t EventPoller::activityEpoch() {
  std::lock_guard<std::mutex> lock(mutex_);
  return epoch_;
}

bool EventPoller::waitForIdle() {
  if (isCurrentThread()) return false;
  std::unique_lock<std::mutex> lock(mutex_);
  idle_.wait(lock, [this] { return completed_ == submitted_ && executing_ == 0 && tasks_.empty(); });
  return true;
}

bool EventPoller::isCurrentThread() const { return threadId_.load() == std::this_thread::get_id(); }

std::thread::id EventPoller::getThreadId() const { return threadId_.load(); }

EventPoller::Ptr EventPoller::getCurrentPoller() { return currentPoller.lock(); }

DelayTask::Ptr EventPoller::doDelayTask(uint64_t delayMs, std::function<uint64_t()> task) {
  auto handle = std::make_shared<DelayTask>(std::move(task));
  const uint64_t deadline = getCurrentMillisecond() + delayMs;
  async_first([this, deadline, handle] { insertDelayTask(deadline, handle); }, true);
  return handle;
}

void EventPoller::insertDelayTask(uint64_t deadline, DelayTask::Ptr task) {
  if (exit_) return;
  delayTasks_.emplace(deadline, std::move(task));
  armDelayTimer();
}

void EventPoller::armDelayTimer() {
  if (delayTasks_.empty() || exit_) return;
  const uint64_t now = getCurrentMillisecond();
  const uint64_t first = delayTasks_.begin()->first;
  delayTimer_.expires_after(std::chrono::milliseconds(first > now ? first - now : 0));
  delayTimer_.async_wait(bind([this](const asio::error_code& error) {
    if (!error) flushDelayTasks();
  }));
}

void EventPoller::flushDelayTasks() {
  const uint64_t now = getCurrentMillisecond();
  std::multimap<uint64_t, DelayTask::Ptr> due;
  due.swap(delayTasks_);
  while (!due.empty() && due.begin()->first <= now) {
    DelayTask::Ptr task = due.begin()->second;
    due.erase(due.begin());
    uint64_t next = 0;
    RunLogged("delay task", [&] { next = (*task)(); });
    // A repeating task counts its next deadline from this flush.
    if (next != 0 && !exit_) delayTasks_.emplace(now + next, task);
  }
  if (exit_) return;
  delayTasks_.merge(due);
  armDelayTimer();
}

}  // namespace zephcastlane::kit
