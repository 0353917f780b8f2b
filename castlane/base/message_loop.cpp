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
      taskRunner_(std::make_shared<MessageLoopTaskRunner>(this)) {}

MessageLoop::~MessageLoop() {
  for (int pass = 0; pass < kMaxDeletePasses; ++pass) {
    reloadWorkQueue();
    deletePendingTasks();
    if (!deletePendingTasks() && !hasIncomingTasks()) break;
  }
  taskRunner_->willDestroyCurrentMessageLoop();
  taskRunner_.reset();
  // Whatever the last pass left is destroyed outside the lock: its destructors may post,
  // which the detached runner now drops.
  std::deque<PendingTask> leftovers;
  {
    std::lock_guard lock(incomingQueueLock_);
    leftovers.swap(incomingQueue_);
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
    std::lock_guard lock(incomingQueueLock_);
    wasEmpty = incomingQueue_.empty();
    incomingQueue_.emplace_back(std::move(task), calculateDelayedRuntime(delay), nestable);
    if (wasEmpty) pump = pump_;
  }
  // Only the empty-to-non-empty transition needs a wake-up.
  if (pump) pump->scheduleWork();
}

MessagePumpForAsio* MessageLoop::pumpAsio() const {
  return static_cast<MessagePumpForAsio*>(pump_.get());
}

std::shared_ptr<TaskRunner> MessageLoop::taskRunner() const { return taskRunner_; }

TimeTicks MessageLoop::calculateDelayedRuntime(const Delay& delay) {
  if (delay < Delay(1)) return TimeTicks();
  return std::chrono::steady_clock::now() + delay;
}

void MessageLoop::reloadWorkQueue() {
  if (!workQueue_.empty()) return;
  std::lock_guard lock(incomingQueueLock_);
  incomingQueue_.swap(workQueue_);
}

bool MessageLoop::hasIncomingTasks() {
  std::lock_guard lock(incomingQueueLock_);
  return !incomingQueue_.empty();
}

void MessageLoop::runTask(PendingTask& pendingTask) {
  nestableTasksAllowed_ = false;
  Task task = std::move(pendingTask.task);
  task();
  nestableTasksAllowed_ = true;
}

bool MessageLoop::deferOrRunPendingTask(PendingTask pendingTask) {
  if (pendingTask.nestable) {
    runTask(pendingTask);
    return true;
  }
  deferredNonNestableWorkQueue_.push_back(std::move(pendingTask));
  return false;
}

void MessageLoop::addToDelayedWorkQueue(PendingTask pendingTask) {
  pendingTask.sequenceNum = nextSequenceNum_++;
  delayedWorkQueue_.push_back(std::move(pendingTask));
  std::push_heap(delayedWorkQueue_.begin(), delayedWorkQueue_.end());
}

PendingTask MessageLoop::popDelayedTask() {
  std::pop_heap(delayedWorkQueue_.begin(), delayedWorkQueue_.end());
  PendingTask task = std::move(delayedWorkQueue_.back());
  delayedWorkQueue_.pop_back();
  return task;
}

bool MessageLoop::deletePendingTasks() {
  bool didWork = !workQueue_.empty();
  while (!workQueue_.empty()) {
    PendingTask task = std::move(workQueue_.front());
    workQueue_.pop_front();
    if (task.delayedRunTime != TimeTicks()) addToDelayedWorkQueue(std::move(task));
  }
  didWork |= !deferredNonNestableWorkQueue_.empty();
  while (!deferredNonNestableWorkQueue_.empty()) {
    PendingTask task = std::move(deferredNonNestableWorkQueue_.front());
    deferredNonNestableWorkQueue_.pop_front();
  }
  didWork |= !delayedWorkQueue_.empty();
  while (!delayedWorkQueue_.empty()) popDelayedTask();
  return didWork;
}

bool MessageLoop::doWork() {
  if (!nestableTasksAllowed_) return false;
  for (;;) {
    reloadWorkQueue();
    if (workQueue_.empty()) return false;
    PendingTask task = std::move(workQueue_.front());
    workQueue_.pop_front();
    if (task.delayedRunTime != TimeTicks()) {
      const bool wasEmpty = delayedWorkQueue_.empty();
      const TimeTicks runTime = task.delayedRunTime;
      addToDelayedWorkQueue(std::move(task));
      if (wasEmpty) pump_->scheduleDelayedWork(runTime);
      continue;
    }
    if (task.nestable) {
      runTask(task);
      return true;
    }
    deferredNonNestableWorkQueue_.push_back(std::move(task));
  }
}

bool MessageLoop::doDelayedWork(TimeTicks* nextDelayedWorkTime) {
  if (!nestableTasksAllowed_ || delayedWorkQueue_.empty()) {
    recentTime_ = TimeTicks();
    *nextDelayedWorkTime = TimeTicks();
    return false;
  }
  const TimeTicks nextRunTime = delayedWorkQueue_.front().delayedRunTime;
  if (nextRunTime > recentTime_) {
    recentTime_ = std::chrono::steady_clock::now();
    if (nextRunTime > recentTime_) {
      *nextDelayedWorkTime = nextRunTime;
      return false;
    }
  }
  PendingTask task = popDelayedTask();
  if (!delayedWorkQueue_.empty()) *nextDelayedWorkTime = delayedWorkQueue_.front().delayedRunTime;
  return deferOrRunPendingTask(std::move(task));
}

bool MessageLoop::doIdleWork() {
  if (deferredNonNestableWorkQueue_.empty()) return false;
  PendingTask task = std::move(deferredNonNestableWorkQueue_.front());
  deferredNonNestableWorkQueue_.pop_front();
  runTask(task);
  return true;
}

}  // namespace base
