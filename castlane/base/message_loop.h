#ifndef CASTLANE_BASE_MESSAGE_LOOP_H
#define CASTLANE_BASE_MESSAGE_LOOP_H

#include <chrono>
#include <cstdint>
#include <deque>
#include <memory>
#include <mutex>
#include <vector>

#include "base/message_pump.h"
#include "base/pending_task.h"

namespace base {

class MessageLoopTaskRunner;
class MessagePumpForAsio;
class MessagePumpDispatcher;
class TaskRunner;

// The task loop of one thread. Any thread posts; the loop's thread runs immediate tasks in
// the order posted, delayed tasks when due (equal times in posting order), and non-nestable
// tasks only at idle moments. With the asio type the loop also runs the I/O handlers of its
// pump's I/O context between tasks. Destroying the loop destroys every queued task unrun and
// leaves its task runner inert.
class MessageLoop : public MessagePump::Delegate {
 public:
  enum Type : std::int32_t { DEFAULT = 0, ASIO = 1 };
  using Delay = std::chrono::milliseconds;

  explicit MessageLoop(Type type = DEFAULT);
  MessageLoop(const MessageLoop&) = delete;
  MessageLoop& operator=(const MessageLoop&) = delete;
  ~MessageLoop() override;

  // One process-wide loop of the asio type, the same for every thread; it runs only while
  // somebody calls its run.
  static MessageLoop* current();

  Type type() const { return type_; }

  // Runs until quit; the dispatcher is not used.
  void run(MessagePumpDispatcher* dispatcher = nullptr);
  // Loop thread only: run returns after the current step.
  void quit();
  Task quitClosure();

  void postTask(Task task);
  void postDelayedTask(Task task, const Delay& delay);
  void postNonNestableTask(Task task);
  void postNonNestableDelayedTask(Task task, const Delay& delay);
  void addToIncomingQueue(Task task, const Delay& delay, bool nestable);

  // Valid only for a loop of the asio type.
  MessagePumpForAsio* pumpAsio() const;
  std::shared_ptr<TaskRunner> taskRunner() const;

  // Loop thread only: destroys queued tasks unrun; true when some queue held tasks.
  bool deletePendingTasks();

  // Delay below 1 ms: zero (no delay); otherwise now plus the delay.
  static TimeTicks calculateDelayedRuntime(const Delay& delay);

  // MessagePump::Delegate
  bool doWork() override;
  bool doDelayedWork(TimeTicks* nextDelayedWorkTime) override;
  bool doIdleWork() override;

 private:
  void reloadWorkQueue();
  void runTask(PendingTask& pendingTask);
  bool deferOrRunPendingTask(PendingTask pendingTask);
  void addToDelayedWorkQueue(PendingTask pendingTask);
  PendingTask popDelayedTask();
  bool hasIncomingTasks();

  const Type type_;
  TimeTicks recent_time_;
  std::vector<PendingTask> delayed_work_queue_;  // a heap ordered by PendingTask::operator<
  std::deque<PendingTask> work_queue_;
  std::deque<PendingTask> deferred_non_nestable_work_queue_;
  bool nestable_tasks_allowed_ = true;
  std::shared_ptr<MessagePump> pump_;
  std::deque<PendingTask> incoming_queue_;  // guarded by incoming_queue_lock_
  std::mutex incoming_queue_lock_;
  std::int64_t next_sequence_num_ = 0;
  std::shared_ptr<MessageLoopTaskRunner> task_runner_;
};

}  // namespace base

#endif  // CASTLANE_BASE_MESSAGE_LOOP_H
