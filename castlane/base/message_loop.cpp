#include "base/message_loop.h"

#include <algorithm>
#include <utility>

#include "base/message_loop_task_runner.h"
#include "base/message_pump_default.h"
#include "base/message_pump_for_asio.h"

namespace base {
namespace {

// Destroying a task may post new ones through references it held; they are collected for at
// most this many passes.
constexpr int kMaxDeletePasses = 100;

std::shared_ptr<MessagePump> makePump(MessageLoop::Type type) {
  if (type == MessageLoop::ASIO) return std::make_shared<MessagePumpForAsio>();
  return std::make_shared<MessagePumpDefault>();
}

}  // namespace

MessageLoop::MessageLoop(Type type)
    : type_(type),
      pump_(makePump(type)),
      task_runner_(std::make_shared<MessageLoopTaskRunner>(this)) {}

MessageLoop::~MessageLoop() {
  for (int pass = 0; pass < kMaxDeletePasses; ++pass) {
    reloadWorkQueue();
    deletePendingTasks();
    if (!deletePendingTasks() && !hasIncomingTasks()) break;
  }
  task_runner_->willDestroyCurrentMessageLoop();
  task_runner_.reset();
  // Whatever the last pass left is destroyed outside the lock: its destructors may post,
  // which the detached runner now drops.
  std::deque<PendingTask> leftovers;
  {
    std::lock_guard lock(incoming_queue_lock_);
    leftovers.swap(incoming_queue_);
  }
  leftovers.clear();
  deletePendingTasks();
}

MessageLoop* MessageLoop::current() {
  static MessageLoop loop(ASIO);
  return &loop;
}

void MessageLoop::run(MessagePumpDispatcher* /*dispatcher*/) { pump_->run(this); }

void MessageLoop::quit() { pump_->quit(); }

Task MessageLoop::quitClosure() {
  return [this] { quit(); };
}

void MessageLoop::postTask(Task task) { addToIncomingQueue(std::move(task), Delay(0), true); }

void MessageLoop::postDelayedTask(Task task, const Delay& delay) {
  addToIncomingQueue(std::move(task), delay, true);
}

void MessageLoop::postNonNestableTask(Task task) {
  addToIncomingQueue(std::move(task), Delay(0), false);
}

void MessageLoop::postNonNestableDelayedTask(Task task, const Delay& delay) {
  addToIncomingQueue(std::move(task), delay, false);
}

void MessageLoop::addToIncomingQueue(Task task, const Delay& delay, bool nestable) {
  bool wasEmpty = false;
  std::shared_ptr<MessagePump> pump;
  {
    std::lock_guard lock(incoming_queue_lock_);
    wasEmpty = incoming_queue_.empty();
    incoming_queue_.emplace_back(std::move(task), calculateDelayedRuntime(delay), nestable);
    if (wasEmpty) pump = pump_;
  }
  // Only the empty-to-non-empty transition needs a wake-up.
  if (pump) pump->scheduleWork();
}

MessagePumpForAsio* MessageLoop::pumpAsio() const {
  return static_cast<MessagePumpForAsio*>(pump_.get());
}

std::shared_ptr<TaskRunner> MessageLoop::taskRunner() const { return task_runner_; }

TimeTicks MessageLoop::calculateDelayedRuntime(const Delay& delay) {
  if (delay < Delay(1)) return TimeTicks();
  return std::chrono::steady_clock::now() + delay;
}

void MessageLoop::reloadWorkQueue() {
  if (!work_queue_.empty()) return;
  std::lock_guard lock(incoming_queue_lock_);
  incoming_queue_.swap(work_queue_);
}

bool MessageLoop::hasIncomingTasks() {
  std::lock_guard lock(incoming_queue_lock_);
  return !incoming_queue_.empty();
}

void MessageLoop::runTask(PendingTask& pendingTask) {
  nestable_tasks_allowed_ = false;
  Task task = std::move(pendingTask.task);
  task();
  nestable_tasks_allowed_ = true;
}

bool MessageLoop::deferOrRunPendingTask(PendingTask pendingTask) {
  if (pendingTask.nestable) {
    runTask(pendingTask);
    return true;
  }
  deferred_non_nestable_work_queue_.push_back(std::move(pendingTask));
  return false;
}

void MessageLoop::addToDelayedWorkQueue(PendingTask pendingTask) {
  pendingTask.sequenceNum = next_sequence_num_++;
  delayed_work_queue_.push_back(std::move(pendingTask));
  std::push_heap(delayed_work_queue_.begin(), delayed_work_queue_.end());
}

PendingTask MessageLoop::popDelayedTask() {
  std::pop_heap(delayed_work_queue_.begin(), delayed_work_queue_.end());
  PendingTask task = std::move(delayed_work_queue_.back());
  delayed_work_queue_.pop_back();
  return task;
}

bool MessageLoop::deletePendingTasks() {
  bool didWork = !work_queue_.empty();
  while (!work_queue_.empty()) {
    PendingTask task = std::move(work_queue_.front());
    work_queue_.pop_front();
    if (task.delayedRunTime != TimeTicks()) addToDelayedWorkQueue(std::move(task));
  }
  didWork |= !deferred_non_nestable_work_queue_.empty();
  while (!deferred_non_nestable_work_queue_.empty()) {
    PendingTask task = std::move(deferred_non_nestable_work_queue_.front());
    deferred_non_nestable_work_queue_.pop_front();
  }
  didWork |= !delayed_work_queue_.empty();
  while (!delayed_work_queue_.empty()) popDelayedTask();
  return didWork;
}

bool MessageLoop::doWork() {
  if (!nestable_tasks_allowed_) return false;
  for (;;) {
    reloadWorkQueue();
    if (work_queue_.empty()) return false;
    PendingTask task = std::move(work_queue_.front());
    work_queue_.pop_front();
    if (task.delayedRunTime != TimeTicks()) {
      const bool wasEmpty = delayed_work_queue_.empty();
      const TimeTicks runTime = task.delayedRunTime;
      addToDelayedWorkQueue(std::move(task));
      if (wasEmpty) pump_->scheduleDelayedWork(runTime);
      continue;
    }
    if (task.nestable) {
      runTask(task);
      return true;
    }
    deferred_non_nestable_work_queue_.push_back(std::move(task));
  }
}

bool MessageLoop::doDelayedWork(TimeTicks* nextDelayedWorkTime) {
  if (!nestable_tasks_allowed_ || delayed_work_queue_.empty()) {
    recent_time_ = TimeTicks();
    *nextDelayedWorkTime = TimeTicks();
    return false;
  }
  const TimeTicks nextRunTime = delayed_work_queue_.front().delayedRunTime;
  if (nextRunTime > recent_time_) {
    recent_time_ = std::chrono::steady_clock::now();
    if (nextRunTime > recent_time_) {
      *nextDelayedWorkTime = nextRunTime;
      return false;
    }
  }
  PendingTask task = popDelayedTask();
  if (!delayed_work_queue_.empty()) {
    *nextDelayedWorkTime = delayed_work_queue_.front().delayedRunTime;
  }
  return deferOrRunPendingTask(std::move(task));
}

bool MessageLoop::doIdleWork() {
  if (deferred_non_nestable_work_queue_.empty()) return false;
  PendingTask task = std::move(deferred_non_nestable_work_queue_.front());
  deferred_non_nestable_work_queue_.pop_front();
  runTask(task);
  return true;
}

}  // namespace base
