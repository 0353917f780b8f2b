#include "base/peer/fast_remote_limits.h"

#include <algorithm>
#include <chrono>

#include "base/log_msg.h"
#include "base/system_time.h"

namespace base {

FastRemoteLimits::FastRemoteLimits(Clock clock) : clock_(std::move(clock)) {}

std::int64_t FastRemoteLimits::systemClock() {
  return std::chrono::duration_cast<std::chrono::seconds>(
             std::chrono::system_clock::now().time_since_epoch())
      .count();
}

std::vector<FastRemoteLimits::Record>::iterator FastRemoteLimits::find(std::string_view key) {
  return std::find_if(records_.begin(), records_.end(),
                      [&](const Record& record) { return record.key == key; });
}

bool FastRemoteLimits::sameDay(std::int64_t a, std::int64_t b) const {
  return SystemTime::fromTimeSinceEpoch(a, "%Y-%m-%d") ==
         SystemTime::fromTimeSinceEpoch(b, "%Y-%m-%d");
}

std::int32_t FastRemoteLimits::lockTime(const std::string& key) {
  MutexLock hold(lock_);
  const std::int64_t now = clock_();
  auto record = find(key);
  if (record == records_.end()) return 0;
  if (record->failures != 0 && record->failures % kFailuresPerLock == 0) {
    record->penaltySeconds += kPenaltyStepSeconds;
    record->lockSeconds = record->penaltySeconds;
    record->lastTime = now;
    record->failures = 0;
  }
  LOG(DEBUG) << " fromTimeSinceEpoch " << record->lastTime;
  LOG(DEBUG) << " t " << SystemTime::fromTimeSinceEpoch(record->lastTime, "%Y-%m-%d");
  LOG(DEBUG) << " curT " << SystemTime::fromTimeSinceEpoch(now, "%Y-%m-%d");
  if (!sameDay(record->lastTime, now)) {
    records_.erase(record);
    return 0;
  }
  if (record->lastTime + record->lockSeconds < now) {
    record->lockSeconds = 0;
    record->lastTime = now;
    return 0;
  }
  return static_cast<std::int32_t>(record->lastTime + record->lockSeconds - now);
}

bool FastRemoteLimits::increase(const std::string& key) {
  MutexLock hold(lock_);
  const std::int64_t now = clock_();
  auto record = find(key);
  if (record != records_.end()) {
    ++record->failures;
    record->lastTime = now;
    return true;
  }
  makeRoom(now);
  records_.push_back(Record{key, 1, 0, 0, now});
  return true;
}

bool FastRemoteLimits::remove(const std::string& key) {
  MutexLock hold(lock_);
  auto record = find(key);
  if (record == records_.end()) return false;
  records_.erase(record);
  return true;
}

std::size_t FastRemoteLimits::size() const {
  MutexLock hold(lock_);
  return records_.size();
}

void FastRemoteLimits::makeRoom(std::int64_t now) {
  if (records_.size() < kMaxRecords) return;
  // What the next lookup would drop anyway: another day's record with no lock due.
  std::erase_if(records_, [&](const Record& record) {
    const bool lockDue = record.failures != 0 && record.failures % kFailuresPerLock == 0;
    return !lockDue && !sameDay(record.lastTime, now);
  });
  if (records_.size() < kMaxRecords) return;
  const auto oldest =
      std::min_element(records_.begin(), records_.end(),
                       [](const Record& a, const Record& b) { return a.lastTime < b.lastTime; });
  records_.erase(oldest);
}

FastRemoteLimits& g_fastRemoteLimits() {
  static FastRemoteLimits table;
  return table;
}

}  // namespace base
