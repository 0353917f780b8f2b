#include "dlna/async_one_shot_timer.h"

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <system_error>
#include <thread>
#include <vector>

namespace zephcastlane::dlna {

struct AsyncOneShotTimer::State {
  std::mutex mutex;
  std::condition_variable condition;
  std::uint64_t generation = 0;
  // Threads whose callback is in progress; more than one when a callback re-armed the timer
  // and the new arming fired before the old callback returned.
  std::vector<std::thread::id> running;
  zephcc::platform::TimerCallback callback;

  bool RunningElsewhere() const {
    const auto self = std::this_thread::get_id();
    return std::any_of(running.begin(), running.end(), [self](auto id) { return id != self; });
  }
};

namespace {

void RunArming(std::shared_ptr<AsyncOneShotTimer::State> state, std::uint64_t generation,
               std::uint32_t delay_ms) {
  std::unique_lock<std::mutex> lock(state->mutex);
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(delay_ms);
  while (state->generation == generation && std::chrono::steady_clock::now() < deadline) {
    state->condition.wait_until(lock, deadline);
  }
  if (state->generation != generation || !state->callback) return;
  auto callback = std::move(state->callback);
  state->callback = nullptr;
  const auto self = std::this_thread::get_id();
  state->running.push_back(self);
  lock.unlock();
  callback();
  callback = nullptr;
  lock.lock();
  state->running.erase(std::find(state->running.begin(), state->running.end(), self));
  state->condition.notify_all();
}

}  // namespace

AsyncOneShotTimer::AsyncOneShotTimer() : state_(std::make_shared<State>()) {}

AsyncOneShotTimer::~AsyncOneShotTimer() { Cancel(); }

zephcc_result_e AsyncOneShotTimer::Start(std::uint32_t delay_ms,
                                         zephcc::platform::TimerCallback callback) {
  if (!callback) return ZEPHCC_RESULT_INVALID_ARGUMENT;
  Cancel();
  std::uint64_t generation = 0;
  {
    std::lock_guard<std::mutex> lock(state_->mutex);
    generation = ++state_->generation;
    state_->callback = std::move(callback);
  }
  try {
    // Each arming's thread holds the shared state, never the timer, so it may outlive it.
    std::thread(RunArming, state_, generation, delay_ms).detach();
  } catch (const std::system_error&) {
    std::lock_guard<std::mutex> lock(state_->mutex);
    ++state_->generation;
    state_->callback = nullptr;
    return ZEPHCC_RESULT_IO_ERROR;
  }
  return ZEPHCC_RESULT_OK;
}

void AsyncOneShotTimer::Cancel() {
  zephcc::platform::TimerCallback dropped;
  std::unique_lock<std::mutex> lock(state_->mutex);
  ++state_->generation;
  dropped = std::move(state_->callback);
  state_->callback = nullptr;
  state_->condition.notify_all();
  state_->condition.wait(lock, [this] { return !state_->RunningElsewhere(); });
}

}  // namespace zephcastlane::dlna
