#ifndef CASTLANE_BASE_THREAD_H
#define CASTLANE_BASE_THREAD_H

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <thread>

#include "base/message_loop.h"

namespace base {

class TaskRunner;

// A worker thread that builds a message loop of the chosen type on its own stack, runs it
// until asked to stop and destroys it before it ends. start, stop, stopSoon, join and the
// destructor belong to one controlling thread, never to the worker itself (it ends itself with
// stopSoon). A task that throws ends only this thread: the exception is logged as an error and
// the thread ends as after a quit.
class Thread {
 public:
  // Told about the loop on the worker thread; may replace the plain run of the loop.
  class Delegate {
   public:
    virtual ~Delegate() = default;
    virtual void onBeforeThreadRunning(MessageLoop* /*messageLoop*/) {}
    virtual void onThreadRunning(MessageLoop* messageLoop) { messageLoop->run(nullptr); }
    virtual void onAfterThreadRunning() {}
  };

  enum State : std::int32_t { STARTING = 0, RUNNING = 1, STOPPING = 2, STOPPED = 3 };

  Thread() = default;
  // Started with a loop of `type` when the constructor returns.
  explicit Thread(MessageLoop::Type type);
  Thread(const Thread&) = delete;
  Thread& operator=(const Thread&) = delete;
  ~Thread();

  // Returns once the loop runs (or, with a delegate that returned at once, has run). Only on
  // a stopped, joined thread. The delegate is not owned.
  void start(MessageLoop::Type type, Delegate* delegate = nullptr);
  // Quits the loop after the tasks posted before, waits for the thread, clears the delegate.
  void stop();
  void stopSoon();
  // Waits for the thread to end without asking it to.
  void join();
  // Runs `task` on the thread; before start or after the loop ended it is destroyed unrun.
  void postTask(Task task);

  // The loop on the thread's stack; null when none runs. Read it only between start and stop.
  MessageLoop* messageLoop() const { return message_loop_.load(); }
  bool isRunning() const;
  // The runner of the loop started last; it stays safe to post to after the loop is gone.
  std::shared_ptr<TaskRunner> taskRunner() const { return task_runner_; }
  State state() const { return state_.load(); }

 private:
  void threadMain(MessageLoop::Type type);
  void runLoop(MessageLoop& loop);

  Delegate* delegate_ = nullptr;
  std::atomic<State> state_{STOPPED};
  std::thread thread_;
  bool running_ = false;  // guarded by running_lock_
  bool started_ = false;  // guarded by running_lock_; never cleared by the worker
  mutable std::mutex running_lock_;
  std::condition_variable running_event_;
  std::atomic<MessageLoop*> message_loop_{nullptr};
  // Taken on the worker before it reports running, so posts never read the loop pointer.
  std::shared_ptr<TaskRunner> task_runner_;  // guarded by running_lock_ while starting
};

}  // namespace base

#endif  // CASTLANE_BASE_THREAD_H
