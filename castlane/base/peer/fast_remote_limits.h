#ifndef CASTLANE_BASE_PEER_FAST_REMOTE_LIMITS_H
#define CASTLANE_BASE_PEER_FAST_REMOTE_LIMITS_H

#include <cstddef>
#include <cstdint>
#include <functional>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include "base/mutex.h"

namespace base {

// Counts wrong connection passwords per client code and locks a code out for a while after
// every fifth one, each lock 900 s longer than the one before. A record ends with a correct
// password or when its day is over. One lock serialises every operation.
class FastRemoteLimits {
 public:
  // Seconds since the epoch.
  using Clock = std::function<std::int64_t()>;

  static constexpr std::int32_t kFailuresPerLock = 5;
  static constexpr std::int32_t kPenaltyStepSeconds = 900;
  // Client codes are chosen by clients; this many records at most are kept.
  static constexpr std::size_t kMaxRecords = 4096;

  explicit FastRemoteLimits(Clock clock = systemClock);

  // Remaining lock time of `key` in seconds, 0 when it is not locked. Starts a lock when the
  // count has reached a multiple of five.
  std::int32_t lockTime(const std::string& key);
  // Counts one wrong attempt; always true.
  bool increase(const std::string& key);
  // Forgets the key; false when there was no record.
  bool remove(const std::string& key);
  std::size_t size() const;

  static std::int64_t systemClock();

 private:
  struct Record {
    std::string key;
    std::int32_t failures = 0;
    std::int32_t lockSeconds = 0;
    std::int32_t penaltySeconds = 0;
    std::int64_t lastTime = 0;
  };

  std::vector<Record>::iterator find(std::string_view key) REQUIRES(lock_);
  bool sameDay(std::int64_t a, std::int64_t b) const;
  // Makes room for one more record: drops those a lookup would drop, then the oldest.
  void makeRoom(std::int64_t now) REQUIRES(lock_);

  Clock clock_;
  mutable Mutex lock_;
  std::vector<Record> records_ GUARDED_BY(lock_);
};

// The process-wide table the server authenticators share.
FastRemoteLimits& g_fastRemoteLimits();

}  // namespace base

#endif  // CASTLANE_BASE_PEER_FAST_REMOTE_LIMITS_H
