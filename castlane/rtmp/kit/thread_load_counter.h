#ifndef CASTLANE_RTMP_KIT_THREAD_LOAD_COUNTER_H
#define CASTLANE_RTMP_KIT_THREAD_LOAD_COUNTER_H

#include <cstdint>
#include <list>
#include <mutex>

namespace zephcastlane::kit {

// How busy a loop thread was over a sliding window of its last run and sleep periods; the
// pools hand out the least loaded loop.
class ThreadLoadCounter {
 public:
  ThreadLoadCounter(uint64_t maxSamples, uint64_t windowMicros);
  virtual ~ThreadLoadCounter() = default;

  void startSleep();
  void sleepWakeUp();
  // Percent of the window spent running.
  int load();

 private:
  struct Sample {
    uint64_t micros;
    bool sleep;
  };
  void append(Sample sample);

  std::mutex mutex_;
  bool sleeping_ = true;
  uint64_t lastSleep_;
  uint64_t lastWake_;
  uint64_t maxSamples_;
  uint64_t windowMicros_;
  std::list<Sample> samples_;
};

}  // namespace zephcastlane::kit

#endif  // CASTLANE_RTMP_KIT_THREAD_LOAD_COUNTER_H
