#include "common/worker_thread.h"

#include <QtDebug>

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <mutex>

// Lock order: startLock before mutex. Standard primitives rather than QMutex and
// QWaitCondition, whose waits ThreadSanitizer cannot follow into an uninstrumented Qt.
class WorkerThreadPrivate {
 public:
  struct Task {
    std::uint64_t number;
    std::function<void()> function;
  };

  // Serialises restarts, so one caller at a time joins an ending thread and starts it again.
  std::mutex startLock;

  mutable std::mutex mutex;
  bool stop = false;             // mutex
  bool loopActive = false;       // mutex: set by the starter, cleared when run() ends
  std::condition_variable idle;           // woken whenever a task is done or dropped
  std::condition_variable taskAvailable;  // woken when a task is queued or a stop is asked
  std::deque<Task> queue;        // mutex
  std::uint64_t lastNumber = 0;     // mutex
  std::uint64_t runningNumber = 0;  // mutex: 0 while no task runs

  // Queued tasks carry rising numbers, so task `number` is done once it is neither queued
  // nor running.
  bool isDone(std::uint64_t number) const {
    return number != runningNumber && (queue.empty() || queue.front().number > number);
  }
};

WorkerThread::WorkerThread(QObject* parent)
    : QThread(parent), d_(std::make_shared<WorkerThreadPrivate>()) {}

WorkerThread::~WorkerThread() {
  waitForDone();
  d_.reset();
}

void WorkerThread::runOnWorkerThread(std::function<void()> task, bool wait) {
  if (QThread::currentThread() == this) {
    task();
    return;
  }
  std::uint64_t number = 0;
  {
    std::lock_guard lock(d_->mutex);
    number = ++d_->lastNumber;
    d_->queue.push_back({number, std::move(task)});
    d_->taskAvailable.notify_all();
  }
  // After queuing: a worker that is ending has either taken the task or left its loop,
  // and then this starts it again.
  ensureRunning();
  if (!wait) return;
  std::unique_lock lock(d_->mutex);
  d_->idle.wait(lock, [&] { return d_->isDone(number); });
}

int WorkerThread::waitingTasks() const {
  std::lock_guard lock(d_->mutex);
  return static_cast<int>(d_->queue.size());
}

void WorkerThread::clearTask() {
  std::lock_guard lock(d_->mutex);
  d_->queue.clear();
  d_->idle.notify_all();
}

void WorkerThread::waitForDone() {
  while (isRunning()) {
    qDebug() << "Thread ID: " << QThread::currentThreadId();
    {
      std::lock_guard lock(d_->mutex);
      d_->stop = true;
      d_->taskAvailable.notify_all();
    }
    QThread::wait(QDeadlineTimer(10));
  }
}

void WorkerThread::ensureRunning() {
  std::lock_guard restart(d_->startLock);
  {
    std::lock_guard lock(d_->mutex);
    if (d_->loopActive) return;
  }
  // The previous run has left its loop; let its thread end before starting it again.
  QThread::wait();
  {
    std::lock_guard lock(d_->mutex);
    d_->loopActive = true;
  }
  QThread::start(QThread::InheritPriority);
}

void WorkerThread::run() {
  std::unique_lock lock(d_->mutex);
  d_->stop = false;
  for (;;) {
    if (!d_->queue.empty()) {
      WorkerThreadPrivate::Task task = std::move(d_->queue.front());
      d_->queue.pop_front();
      d_->runningNumber = task.number;
      lock.unlock();
      task.function();
      task.function = nullptr;  // the task's captures go before the next one runs
      lock.lock();
      d_->runningNumber = 0;
      d_->idle.notify_all();
      continue;
    }
    if (d_->stop) break;
    d_->idle.notify_all();
    d_->taskAvailable.wait(lock);
  }
  d_->loopActive = false;
  d_->idle.notify_all();
}
