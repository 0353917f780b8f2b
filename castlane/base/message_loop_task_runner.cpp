#include "base/message_loop_task_runner.h"

#include <mutex>
#include <utility>

#include "base/message_loop.h"

namespace base {

MessageLoopTaskRunner::MessageLoopTaskRunner(MessageLoop* loop)
    : loop_(loop), thread_id_(std::this_thread::get_id()) {}

std::shared_ptr<TaskRunner> MessageLoopTaskRunner::current() {
  return MessageLoop::current()->taskRunner();
}

bool MessageLoopTaskRunner::belongsToCurrentThread() const {
  return thread_id_ == std::this_thread::get_id();
}

void MessageLoopTaskRunner::post(Task task, const Delay& delay, bool nestable) {
  {
    std::shared_lock lock(loop_lock_);
    if (loop_) {
      loop_->addToIncomingQueue(std::move(task), delay, nestable);
      return;
    }
  }
  // No loop: the task is destroyed here, outside the lock, so that its destructor may post.
  task = nullptr;
}

void MessageLoopTaskRunner::postTask(Task task) { post(std::move(task), Delay(0), true); }

void MessageLoopTaskRunner::postDelayedTask(Task task, const Delay& delay) {
  post(std::move(task), delay, true);
}

void MessageLoopTaskRunner::postNonNestableTask(Task task) {
  post(std::move(task), Delay(0), false);
}

void MessageLoopTaskRunner::postNonNestableDelayedTask(Task task, const Delay& delay) {
  post(std::move(task), delay, false);
}

void MessageLoopTaskRunner::postQuit() {
  std::shared_lock lock(loop_lock_);
  if (loop_) loop_->postTask(loop_->quitClosure());
}

bool MessageLoopTaskRunner::deletePendingTasks() {
  std::shared_lock lock(loop_lock_);
  if (loop_) loop_->deletePendingTasks();
  return true;
}

void MessageLoopTaskRunner::willDestroyCurrentMessageLoop() {
  std::unique_lock lock(loop_lock_);
  loop_ = nullptr;
}

}  // namespace base
