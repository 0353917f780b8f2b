#ifndef CASTLANE_RTMP_KIT_EVENT_POLLER_H
#define CASTLANE_RTMP_KIT_EVENT_POLLER_H

#include <asio/executor_work_guard.hpp>
#include <asio/io_context.hpp>
#include <asio/steady_timer.hpp>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <exception>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

#include "rtmp/kit/task_executor.h"

namespace zephcastlane::kit {

// One event loop on one thread: an asio io_context (epoll) for the sockets and timers of
// the kit, plus a queue of posted jobs. Unlike a plain loop it can be told to stop
// (requestShutdown), be joined, and be asked whether it has work in hand, so the pools can
// throw all loops away and make new ones within one process.
//
// Jobs posted from other threads run in order; async_first puts a job at the front. Socket
// and timer handlers count as executions through `bind`, so isIdle/waitForIdle see them.
class EventPoller final : public TaskExecutor, public std::enable_shared_from_this<EventPoller> {
 public:
  using Ptr = std::shared_ptr<EventPoller>;

  explicit EventPoller(std::string name);
  ~EventPoller() override;
  EventPoller(const EventPoller&) = delete;
  EventPoller& operator=(const EventPoller&) = delete;

  // blocked false: starts the loop thread and returns once it runs. blocked true: runs the
  // loop on the calling thread until the shutdown job has run.
  void runLoop(bool blocked, bool registerCurrent);

  Task::Ptr async(std::function<void()> task, bool maySync = true) override;
  Task::Ptr async_first(std::function<void()> task, bool maySync = true) override;

  // The task returns its next delay in milliseconds, or 0 to end. Cancel the handle to stop it.
  DelayTask::Ptr doDelayTask(uint64_t delayMs, std::function<uint64_t()> task);

  // For sockets and timers owned by this loop's thread.
  asio::io_context& context() { return context_; }

  // Wraps a socket or timer handler so that its run counts as an execution of this loop.
  template <typename Handler>
  auto bind(Handler handler) {
    return [this, handler = std::move(handler)](auto&&... args) mutable {
      beginExecution();
      struct Complete {
        EventPoller* poller;
        ~Complete() { poller->completeExecution(false); }
      } complete{this};
      // A throwing handler is logged like a throwing task; it never ends the loop thread.
      try {
        handler(std::forward<decltype(args)>(args)...);
      } catch (const std::exception& error) {
        LogTaskException("event task", error.what());
      } catch (...) {
        LogTaskException("event task", nullptr);
      }
    };
  }

  // Logs at error level that a task of this kind threw; `text` is null for a non-standard one.
  static void LogTaskException(const char* kind, const char* text);

  // Queues the shutdown job behind every job accepted so far; refuses everything after it.
  void requestShutdown();
  // Waits for the loop thread to end (follows requestShutdown). Throws std::logic_error on
  // the loop's own thread.
  void join();

  bool isIdle();
  uint64_t activityEpoch();
  // False at once on the loop's own thread; otherwise waits until idle.
  bool waitForIdle();

  bool isCurrentThread() const;
  std::thread::id getThreadId() const;
  const std::string& getThreadName() const { return name_; }
  static Ptr getCurrentPoller();

 private:
  using Job = std::function<void()>;
  Task::Ptr post(Job task, bool maySync, bool front);
  void beginExecution();
  void completeExecution(bool counted);
  void processLocalTasks();
  void loop(bool registerCurrent);
  void runShutdown();
  void insertDelayTask(uint64_t deadline, DelayTask::Ptr task);
  void armDelayTimer();
  void flushDelayTasks();

  const std::string name_;
  asio::io_context context_{1};
  std::optional<asio::executor_work_guard<asio::io_context::executor_type>> keepRunning_;
  asio::steady_timer delayTimer_{context_};
  std::multimap<uint64_t, DelayTask::Ptr> delayTasks_;  // loop thread only
  bool exit_ = false;                                   // loop thread only

  std::atomic<bool> shutdownRequested_{false};
  std::unique_ptr<std::thread> thread_;
  std::atomic<std::thread::id> threadId_{};

  std::mutex mutex_;
  std::condition_variable idle_;
  bool accepting_ = true;
  std::deque<Task::Ptr> tasks_;
  uint64_t submitted_ = 0;
  uint64_t completed_ = 0;
  uint64_t executing_ = 0;
  uint64_t epoch_ = 0;
};

}  // namespace zephcastlane::kit

#endif  // CASTLANE_RTMP_KIT_EVENT_POLLER_H
