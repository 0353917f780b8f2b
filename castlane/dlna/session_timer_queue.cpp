#include "dlna/session_timer_queue.h"

namespace zephcastlane::dlna {
namespace {

class QueuedTimer final : public zephcc::platform::ITimer {
 public:
  QueuedTimer(SessionTimerQueue& queue, std::unique_ptr<zephcc::platform::ITimer> inner)
      : queue_(queue), inner_(std::move(inner)), arming_(std::make_shared<SessionTimerQueue::Arming>()) {}

  ~QueuedTimer() override { Cancel(); }

  zephcc_result_e Start(std::uint32_t delay_ms, zephcc::platform::TimerCallback callback) override {
    if (!callback) return ZEPHCC_RESULT_INVALID_ARGUMENT;
    std::uint64_t generation = 0;
    {
      std::lock_guard<std::mutex> lock(arming_->mutex);
      generation = ++arming_->generation;
    }
    return inner_->Start(delay_ms, [queue = &queue_, arming = arming_, generation,
                                    callback = std::move(callback)] {
      queue->Post(arming, generation, callback);
    });
  }

  void Cancel() override {
    {
      std::lock_guard<std::mutex> lock(arming_->mutex);
      ++arming_->generation;
    }
    inner_->Cancel();
  }

 private:
  SessionTimerQueue& queue_;
  std::unique_ptr<zephcc::platform::ITimer> inner_;
  std::shared_ptr<SessionTimerQueue::Arming> arming_;
};

}  // namespace

SessionTimerQueue::SessionTimerQueue(std::recursive_mutex& sessionLock)
    : session_lock_(sessionLock), worker_([this] { Run(); }) {}

SessionTimerQueue::~SessionTimerQueue() {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    exiting_ = true;
  }
  wake_.notify_all();
  worker_.join();
}

std::unique_ptr<zephcc::platform::ITimer> SessionTimerQueue::Wrap(
    std::unique_ptr<zephcc::platform::ITimer> inner) {
  if (!inner) return nullptr;
  return std::make_unique<QueuedTimer>(*this, std::move(inner));
}

void SessionTimerQueue::Post(std::shared_ptr<Arming> arming, std::uint64_t generation,
                             zephcc::platform::TimerCallback callback) {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    if (exiting_) return;
    queue_.push_back({std::move(arming), generation, std::move(callback)});
  }
  wake_.notify_one();
}

void SessionTimerQueue::Run() {
  for (;;) {
    Item item;
    {
      std::unique_lock<std::mutex> lock(mutex_);
      wake_.wait(lock, [this] { return exiting_ || !queue_.empty(); });
      if (exiting_) return;
      item = std::move(queue_.front());
      queue_.pop_front();
    }
    std::lock_guard<std::recursive_mutex> session(session_lock_);
    bool current = false;
    {
      std::lock_guard<std::mutex> lock(item.arming->mutex);
      current = item.arming->generation == item.generation;
    }
    if (current) item.callback();
  }
}

}  // namespace zephcastlane::dlna
