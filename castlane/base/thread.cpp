#include "base/thread.h"

#include <exception>
#include <utility>

#include "base/log_msg.h"
#include "base/task_runner.h"

namespace base {

Thread::Thread(MessageLoop::Type type) { start(type, nullptr); }

Thread::~Thread() { stop(); }

void Thread::start(MessageLoop::Type type, Delegate* delegate) {
  delegate_ = delegate;
  state_ = STARTING;
  {
    std::lock_guard lock(running_lock_);
    started_ = false;
    task_runner_.reset();
  }
  thread_ = std::thread([this, type] { threadMain(type); });
  std::unique_lock lock(running_lock_);
  running_event_.wait(lock, [this] { return started_; });
  state_ = RUNNING;
}

void Thread::threadMain(MessageLoop::Type type) {
  MessageLoop loop(type);
  message_loop_ = &loop;
  try {
    if (delegate_) delegate_->onBeforeThreadRunning(&loop);
  } catch (const std::exception& e) {
    LOG(ERROR) << "Thread delegate failed before running:" << e.what();
  } catch (...) {
    LOG(ERROR) << "Thread delegate failed before running";
  }
  {
    std::lock_guard lock(running_lock_);
    running_ = true;
    started_ = true;
    task_runner_ = loop.taskRunner();
  }
  running_event_.notify_one();

  runLoop(loop);

  {
    std::lock_guard lock(running_lock_);
    running_ = false;
  }
  if (delegate_) delegate_->onAfterThreadRunning();
  message_loop_ = nullptr;
}

void Thread::runLoop(MessageLoop& loop) {
  // An exception must not reach std::terminate: it ends this thread's loop only.
  try {
    if (delegate_) {
      delegate_->onThreadRunning(&loop);
    } else {
      loop.run(nullptr);
    }
  } catch (const std::exception& e) {
    LOG(ERROR) << "Task failed, thread ends:" << e.what();
  } catch (...) {
    LOG(ERROR) << "Task failed, thread ends";
  }
}

void Thread::stop() {
  if (state_ == STOPPED) return;
  if (state_ != STOPPING && task_runner_) {
    state_ = STOPPING;
    task_runner_->postQuit();
  }
  if (state_ != STOPPED) {
    if (thread_.joinable()) thread_.join();
    state_ = STOPPED;
  }
  delegate_ = nullptr;
}

void Thread::stopSoon() {
  if (state_ != STOPPING && task_runner_) {
    state_ = STOPPING;
    task_runner_->postQuit();
  }
}

void Thread::join() {
  if (state_ == STOPPED) return;
  if (thread_.joinable()) thread_.join();
  state_ = STOPPED;
}

void Thread::postTask(Task task) {
  if (task_runner_) {
    task_runner_->postTask(std::move(task));
    return;
  }
  task = nullptr;
}

bool Thread::isRunning() const {
  std::lock_guard lock(running_lock_);
  return running_;
}

}  // namespace base
