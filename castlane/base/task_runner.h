#ifndef CASTLANE_BASE_TASK_RUNNER_H
#define CASTLANE_BASE_TASK_RUNNER_H

#include <chrono>
#include <memory>

#include "base/pending_task.h"

namespace base {

// Where objects post their work. Delays are milliseconds; a delay below 1 ms is no delay.
// A runner may outlive the loop it feeds: it then drops (destroys) every task posted to it.
class TaskRunner : public std::enable_shared_from_this<TaskRunner> {
 public:
  using Delay = std::chrono::milliseconds;

  virtual ~TaskRunner() = default;

  virtual bool belongsToCurrentThread() const = 0;
  virtual void postTask(Task task) = 0;
  virtual void postDelayedTask(Task task, const Delay& delay) = 0;
  // Non-nestable tasks run only when nothing else is ready.
  virtual void postNonNestableTask(Task task) = 0;
  virtual void postNonNestableDelayedTask(Task task, const Delay& delay) = 0;
  virtual void postQuit() = 0;
  // Loop thread only.
  virtual bool deletePendingTasks() = 0;

  // Destroys `object` on this runner's thread at an idle moment, or, if the task never runs,
  // wherever the task is destroyed. Either way exactly once.
  template <typename T>
  void deleteSoon(std::unique_ptr<T> object) {
    deleteSoonInternal([](const void* p) { delete static_cast<const T*>(p); }, object.release());
  }

 protected:
  TaskRunner() = default;

 private:
  using Deleter = void (*)(const void*);
  void deleteSoonInternal(Deleter deleter, const void* object);
};

}  // namespace base

#endif  // CASTLANE_BASE_TASK_RUNNER_H
