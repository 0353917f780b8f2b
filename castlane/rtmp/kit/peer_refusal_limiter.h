#ifndef CASTLANE_RTMP_KIT_PEER_REFUSAL_LIMITER_H
#define CASTLANE_RTMP_KIT_PEER_REFUSAL_LIMITER_H

#include <chrono>
#include <cstddef>
#include <mutex>
#include <string>
#include <unordered_map>

namespace zephcastlane::kit {

// Slows down guessing of publish codes: per peer address, publishes that were refused or
// dropped by a disable are counted over a minute; past the limit, that address's new
// connections are closed at the handshake until its minute ends.
class PeerRefusalLimiter {
 public:
  using Clock = std::chrono::steady_clock;
  static constexpr size_t kRefusalsPerWindow = 10;
  static constexpr Clock::duration kWindow = std::chrono::minutes(1);
  static constexpr size_t kMaxTrackedPeers = 4096;

  static PeerRefusalLimiter& Instance();

  void recordRefusal(const std::string& peer, Clock::time_point now = Clock::now());
  bool isLimited(const std::string& peer, Clock::time_point now = Clock::now());
  void clear();

 private:
  struct Window {
    Clock::time_point start;
    size_t refusals = 0;
  };
  std::mutex mutex_;
  std::unordered_map<std::string, Window> peers_;
};

}  // namespace zephcastlane::kit

#endif  // CASTLANE_RTMP_KIT_PEER_REFUSAL_LIMITER_H
