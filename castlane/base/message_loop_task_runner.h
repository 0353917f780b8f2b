#ifndef CASTLANE_BASE_MESSAGE_LOOP_TASK_RUNNER_H
#define CASTLANE_BASE_MESSAGE_LOOP_TASK_RUNNER_H

#include <memory>
#include <shared_mutex>
#include <thread>

#include "base/task_runner.h"

namespace base {

class MessageLoop;

// The runner of one message loop. It forwards posts while the loop exists and drops them
// afterwards; the loop detaches it while it is destroyed.
// Lock order: this runner's lock, then the loop's incoming queue lock.
class MessageLoopTaskRunner final : public TaskRunner {
 public:
  explicit MessageLoopTaskRunner(MessageLoop* loop);

  // The runner of MessageLoop::current().
  static std::shared_ptr<TaskRunner> current();

  bool belongsToCurrentThread() const override;
  void postTask(Task task) override;
  void postDelayedTask(Task task, const Delay& delay) override;
  void postNonNestableTask(Task task) override;
  void postNonNestableDelayedTask(Task task, const Delay& delay) override;
  void postQuit() override;
  bool deletePendingTasks() override;

  void willDestroyCurrentMessageLoop();

 private:
  void post(Task task, const Delay& delay, bool nestable);

  MessageLoop* loop_;  // guarded by loop_lock_
  mutable std::shared_mutex loop_lock_;
  const std::thread::id thread_id_;
};

}  // namespace base

#endif  // CASTLANE_BASE_MESSAGE_LOOP_TASK_RUNNER_H
