#ifndef ZEPH_AV_AV_MEDIA_THREAD_H
#define ZEPH_AV_AV_MEDIA_THREAD_H

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "av/av_media_task.h"

enum AVMediaThreadTaskPostType : int {
  AVMediaThreadTaskPostFifo = 0,
  AVMediaThreadTaskPostCoalesced = 1,
};

// The worker thread of a media object. FIFO tasks run one at a time in post order; when the
// FIFO queue is empty the worker waits for the next idle tick (missed ticks are skipped) and
// then runs the coalesced list once, in order. A stop still drains what is queued; an
// abandoned thread (presumed hung) is cut loose: it takes no tasks and is never joined.
class AVMediaThread {
 public:
  AVMediaThread();
  virtual ~AVMediaThread();
  AVMediaThread(const AVMediaThread&) = delete;
  AVMediaThread& operator=(const AVMediaThread&) = delete;

  // False only when abandoned.
  bool startThread();
  bool postTask(const AVMediaTaskPtr& task);
  bool postTask(AVMediaThreadTaskPostType type, const AVMediaTaskPtr& task);
  // Runs inline on the worker; elsewhere waits until the worker ran the task. False when the
  // thread does not run, is stopping or was abandoned meanwhile.
  bool sendTask(const AVMediaTaskPtr& task);
  void requestStop(bool clearQueue);
  void waitStop();
  void abandonThread(bool clearQueue);
  bool isRunning() const;
  bool isStopRequested() const;
  bool isAbandoned() const;
  void setIdleProcessInterval(int milliseconds);
  int idleProcessInterval() const;
  bool isWorkerThread() const;

 protected:
  virtual void processTask(const AVMediaTaskPtr& task) = 0;
  virtual void onThreadStarted() {}
  virtual void onThreadStopped() {}
  // Owners call this first in their destructor so the worker never sees a half-destroyed
  // object.
  void stopAndJoinForDestruction();

 private:
  struct QueuedTask {
    AVMediaTaskPtr task;
    std::uint64_t sequence = 0;
  };
  using Clock = std::chrono::steady_clock;

  void run();
  void armNextTickLocked(Clock::time_point now);

  mutable std::mutex mutex_;
  std::condition_variable wake_;      // the worker waits for tasks, ticks and stop
  std::condition_variable finished_;  // senders wait for their task
  std::deque<QueuedTask> fifo_;
  std::vector<AVMediaTaskPtr> coalesced_;
  std::uint64_t nextSequence_ = 1;
  std::uint64_t finishedSequence_ = 0;
  int idleIntervalMs_ = 0;
  Clock::time_point nextTick_{};
  bool running_ = false;
  bool stopRequested_ = false;
  bool abandoned_ = false;
  std::thread thread_;
  std::thread::id workerId_;
};

#endif  // ZEPH_AV_AV_MEDIA_THREAD_H
