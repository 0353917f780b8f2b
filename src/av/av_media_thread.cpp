#include "av/av_media_thread.h"

#include <utility>

AVMediaThread::AVMediaThread() = default;

AVMediaThread::~AVMediaThread() { stopAndJoinForDestruction(); }

void AVMediaThread::stopAndJoinForDestruction() {
  std::thread worker;
  {
    std::lock_guard lock(mutex_);
    worker = std::move(thread_);
  }
  if (!worker.joinable()) return;
  if (worker.get_id() == std::this_thread::get_id()) {
    worker.detach();  // destroyed from its own task: nobody is left to join it
    return;
  }
  if (isAbandoned()) {
    worker.detach();  // presumed hung: never waited for
    return;
  }
  {
    std::lock_guard lock(mutex_);
    stopRequested_ = true;
  }
  wake_.notify_all();
  worker.join();
}

bool AVMediaThread::startThread() {
  std::unique_lock lock(mutex_);
  if (abandoned_) return false;
  if (running_) return true;
  if (thread_.joinable()) {
    // An earlier worker that was asked to stop but never joined: it has left its loop.
    std::thread finished = std::move(thread_);
    lock.unlock();
    if (finished.get_id() == std::this_thread::get_id()) {
      finished.detach();
    } else {
      finished.join();
    }
    lock.lock();
    if (abandoned_ || running_) return !abandoned_;
  }
  running_ = true;
  stopRequested_ = false;
  if (idleIntervalMs_ > 0) armNextTickLocked(Clock::now());
  thread_ = std::thread([this] { run(); });
  workerId_ = thread_.get_id();
  return true;
}

bool AVMediaThread::postTask(const AVMediaTaskPtr& task) {
  return postTask(AVMediaThreadTaskPostFifo, task);
}

bool AVMediaThread::postTask(AVMediaThreadTaskPostType type, const AVMediaTaskPtr& task) {
  if (!task) return false;
  {
    std::lock_guard lock(mutex_);
    if (stopRequested_ || abandoned_) return false;
    if (type == AVMediaThreadTaskPostCoalesced) {
      bool replaced = false;
      for (auto& listed : coalesced_) {
        if (listed->type() == task->type()) {
          listed = task;
          replaced = true;
          break;
        }
      }
      if (!replaced) coalesced_.push_back(task);
    } else {
      fifo_.push_back({task, nextSequence_++});
    }
  }
  wake_.notify_all();
  return true;
}

bool AVMediaThread::sendTask(const AVMediaTaskPtr& task) {
  if (!task) return false;
  if (isWorkerThread()) {
    processTask(task);
    return true;
  }
  std::unique_lock lock(mutex_);
  if (!running_ || stopRequested_ || abandoned_) return false;
  const std::uint64_t sequence = nextSequence_++;
  fifo_.push_back({task, sequence});
  wake_.notify_all();
  finished_.wait(lock, [&] { return finishedSequence_ >= sequence || !running_ || abandoned_; });
  return !abandoned_ && finishedSequence_ >= sequence;
}

void AVMediaThread::requestStop(bool clearQueue) {
  {
    std::lock_guard lock(mutex_);
    stopRequested_ = true;
    if (clearQueue) {
      fifo_.clear();
      coalesced_.clear();
    }
  }
  wake_.notify_all();
  finished_.notify_all();
}

void AVMediaThread::waitStop() {
  std::thread worker;
  {
    std::lock_guard lock(mutex_);
    if (std::this_thread::get_id() == workerId_) return;
    stopRequested_ = true;
    worker = std::move(thread_);
  }
  wake_.notify_all();
  if (worker.joinable()) worker.join();
}

void AVMediaThread::abandonThread(bool /*clearQueue*/) {
  {
    std::lock_guard lock(mutex_);
    if (abandoned_) return;
    abandoned_ = true;
    running_ = false;
    stopRequested_ = true;
    fifo_.clear();
    coalesced_.clear();
    // Never waited for again: the worker ends on its own once its current task returns.
    if (thread_.joinable()) thread_.detach();
  }
  wake_.notify_all();
  finished_.notify_all();
}

bool AVMediaThread::isRunning() const {
  std::lock_guard lock(mutex_);
  return running_;
}

bool AVMediaThread::isStopRequested() const {
  std::lock_guard lock(mutex_);
  return stopRequested_;
}

bool AVMediaThread::isAbandoned() const {
  std::lock_guard lock(mutex_);
  return abandoned_;
}

bool AVMediaThread::isWorkerThread() const {
  std::lock_guard lock(mutex_);
  return running_ && std::this_thread::get_id() == workerId_;
}

void AVMediaThread::setIdleProcessInterval(int milliseconds) {
  {
    std::lock_guard lock(mutex_);
    idleIntervalMs_ = milliseconds < 0 ? 0 : milliseconds;
    armNextTickLocked(Clock::now());
  }
  wake_.notify_all();
}

int AVMediaThread::idleProcessInterval() const {
  std::lock_guard lock(mutex_);
  return idleIntervalMs_;
}

void AVMediaThread::armNextTickLocked(Clock::time_point now) {
  nextTick_ = now + std::chrono::milliseconds(idleIntervalMs_);
}

void AVMediaThread::run() {
  onThreadStarted();
  std::unique_lock lock(mutex_);
  auto runCoalesced = [&] {
    std::vector<AVMediaTaskPtr> due;
    due.swap(coalesced_);
    lock.unlock();
    for (const auto& task : due) processTask(task);
    lock.lock();
  };
  while (!abandoned_) {
    if (!fifo_.empty()) {
      QueuedTask next = std::move(fifo_.front());
      fifo_.pop_front();
      lock.unlock();
      processTask(next.task);
      next.task.reset();
      lock.lock();
      finishedSequence_ = next.sequence;
      finished_.notify_all();
      continue;
    }
    if (stopRequested_) {
      runCoalesced();
      if (fifo_.empty()) break;
      continue;
    }
    if (idleIntervalMs_ <= 0) {
      wake_.wait(lock);
      continue;
    }
    const auto now = Clock::now();
    if (now < nextTick_) {
      wake_.wait_until(lock, nextTick_);
      continue;
    }
    // Ticks that were missed are skipped, not caught up.
    const auto interval = std::chrono::milliseconds(idleIntervalMs_);
    nextTick_ += interval * ((now - nextTick_) / interval + 1);
    if (!coalesced_.empty()) runCoalesced();
  }
  const bool abandoned = abandoned_;
  running_ = false;
  finished_.notify_all();
  lock.unlock();
  if (!abandoned) onThreadStopped();
}
