#include "rtmp/kit/peer_refusal_limiter.h"

namespace zephcastlane::kit {

PeerRefusalLimiter& PeerRefusalLimiter::Instance() {
  static PeerRefusalLimiter* const limiter = new PeerRefusalLimiter();
  return *limiter;
}

void PeerRefusalLimiter::recordRefusal(const std::string& peer, Clock::time_point now) {
  std::lock_guard<std::mutex> lock(mutex_);
  if (peers_.size() >= kMaxTrackedPeers && peers_.find(peer) == peers_.end()) {
    // Forget windows that ended, so the table stays bounded under many addresses.
    for (auto it = peers_.begin(); it != peers_.end();) {
      it = now - it->second.start >= kWindow ? peers_.erase(it) : std::next(it);
    }
    if (peers_.size() >= kMaxTrackedPeers) peers_.erase(peers_.begin());
  }
  Window& window = peers_[peer];
  if (window.refusals == 0 || now - window.start >= kWindow) {
    window.start = now;
    window.refusals = 0;
  }
  ++window.refusals;
}

bool PeerRefusalLimiter::isLimited(const std::string& peer, Clock::time_point now) {
  std::lock_guard<std::mutex> lock(mutex_);
  auto found = peers_.find(peer);
  if (found == peers_.end()) return false;
  if (now - found->second.start >= kWindow) {
    peers_.erase(found);
    return false;
  }
  return found->second.refusals > kRefusalsPerWindow;
}

void PeerRefusalLimiter::clear() {
  std::lock_guard<std::mutex> lock(mutex_);
  peers_.clear();
}

}  // namespace zephcastlane::kit
