#include "rtmp/kit/millisecond_clock.h"

#include <sys/time.h>
#include <time.h>

#include <atomic>
#include <mutex>
#include <string>
#include <thread>

#include "rtmp/kit/kit_logger.h"
#include "rtmp/kit/thread_naming.h"

namespace zephcastlane::kit {
namespace {

uint64_t WallMicroseconds() {
  timeval now{};
  gettimeofday(&now, nullptr);
  return static_cast<uint64_t>(now.tv_sec) * 1000000u + static_cast<uint64_t>(now.tv_usec);
}

// Process-wide and never destroyed: kit threads may still read the clock during exit.
struct ClockState {
  std::atomic<bool> wanted{true};
  std::atomic<bool> running{false};
  std::mutex mutex;
  std::thread thread;
  std::atomic<uint64_t> systemMicros{WallMicroseconds()};
  std::atomic<uint64_t> systemMillis{systemMicros.load() / 1000};
  std::atomic<uint64_t> elapsedMicros{0};
  std::atomic<uint64_t> elapsedMillis{0};
};

ClockState& State() {
  static ClockState* const state = new ClockState();
  return *state;
}

void StampLoop(ClockState* state) {
  SetCurrentThreadName("stamp thread");
  KIT_LOG(kLogDebug, "Stamp thread started");
  uint64_t last = WallMicroseconds();
  uint64_t elapsed = state->elapsedMicros.load(std::memory_order_acquire);
  while (state->running.load(std::memory_order_acquire)) {
    const uint64_t now = WallMicroseconds();
    state->systemMicros.store(now, std::memory_order_release);
    state->systemMillis.store(now / 1000, std::memory_order_release);
    const int64_t delta = static_cast<int64_t>(now - last);
    last = now;
    if (delta > 0 && delta < 1000000) {
      elapsed += static_cast<uint64_t>(delta);
      state->elapsedMicros.store(elapsed, std::memory_order_release);
      state->elapsedMillis.store(elapsed / 1000, std::memory_order_release);
    } else if (delta != 0) {
      // A wall-clock step: the elapsed clock skips this sample instead of jumping.
      KIT_LOG(kLogWarn, "Stamp expired is abnormal: " + std::to_string(delta));
    }
    timespec pause{0, 500000};
    nanosleep(&pause, nullptr);
  }
}

// Under state.mutex.
void StartLocked(ClockState& state) {
  if (state.running.load(std::memory_order_acquire)) return;
  if (state.thread.joinable()) state.thread.join();
  state.running.store(true, std::memory_order_release);
  try {
    state.thread = std::thread(StampLoop, &state);
  } catch (...) {
    state.running.store(false, std::memory_order_release);
    throw;
  }
}

void LazyStart() {
  ClockState& state = State();
  if (!state.wanted.load(std::memory_order_acquire) ||
      state.running.load(std::memory_order_acquire)) {
    return;
  }
  std::lock_guard<std::mutex> lock(state.mutex);
  if (!state.wanted.load(std::memory_order_acquire)) return;
  try {
    StartLocked(state);
  } catch (...) {
    // Stays armed; the next read tries again.
  }
}

}  // namespace

uint64_t getCurrentMillisecond(bool systemTime) {
  LazyStart();
  const ClockState& state = State();
  return systemTime ? state.systemMillis.load(std::memory_order_acquire)
                    : state.elapsedMillis.load(std::memory_order_acquire);
}

uint64_t getCurrentMicrosecond(bool systemTime) {
  LazyStart();
  const ClockState& state = State();
  return systemTime ? state.systemMicros.load(std::memory_order_acquire)
                    : state.elapsedMicros.load(std::memory_order_acquire);
}

void startMillisecondThread() {
  ClockState& state = State();
  std::lock_guard<std::mutex> lock(state.mutex);
  state.wanted.store(true, std::memory_order_release);
  StartLocked(state);
}

void stopMillisecondThread() {
  ClockState& state = State();
  std::lock_guard<std::mutex> lock(state.mutex);
  state.wanted.store(false, std::memory_order_release);
  state.running.store(false, std::memory_order_release);
  if (state.thread.joinable()) state.thread.join();
}

}  // namespace zephcastlane::kit
