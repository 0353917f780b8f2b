#include "rtmp/kit/thread_load_counter.h"

#include "rtmp/kit/millisecond_clock.h"

namespace zephcastlane::kit {

ThreadLoadCounter::ThreadLoadCounter(uint64_t maxSamples, uint64_t windowMicros)
    : lastSleep_(getCurrentMicrosecond()),
      lastWake_(lastSleep_),
      maxSamples_(maxSamples),
      windowMicros_(windowMicros) {}

void ThreadLoadCounter::append(Sample sample) {
  samples_.push_back(sample);
  if (samples_.size() > maxSamples_) samples_.pop_front();
}

void ThreadLoadCounter::startSleep() {
  std::lock_guard<std::mutex> lock(mutex_);
  const uint64_t now = getCurrentMicrosecond();
  sleeping_ = true;
  append({now - lastWake_, false});
  lastSleep_ = now;
}

void ThreadLoadCounter::sleepWakeUp() {
  std::lock_guard<std::mutex> lock(mutex_);
  const uint64_t now = getCurrentMicrosecond();
  sleeping_ = false;
  append({now - lastSleep_, true});
  lastWake_ = now;
}

int ThreadLoadCounter::load() {
  std::lock_guard<std::mutex> lock(mutex_);
  const uint64_t now = getCurrentMicrosecond();
  uint64_t run = 0;
  uint64_t sleep = 0;
  for (const Sample& sample : samples_) (sample.sleep ? sleep : run) += sample.micros;
  if (sleeping_) {
    sleep += now - lastSleep_;
  } else {
    run += now - lastWake_;
  }
  uint64_t total = run + sleep;
  while (!samples_.empty() && (total > windowMicros_ || samples_.size() > maxSamples_)) {
    const Sample oldest = samples_.front();
    samples_.pop_front();
    (oldest.sleep ? sleep : run) -= oldest.micros;
    total -= oldest.micros;
  }
  return total == 0 ? 0 : static_cast<int>(run * 100 / total);
}

}  // namespace zephcastlane::kit
