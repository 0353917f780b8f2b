#include "airplay/runtime/airplay_session_book.h"

namespace zephcastlane::ios_airplay {

void AirPlaySessionBook::Enter(const SessionConnectionFacts& facts) {
  std::lock_guard lock(mutex_);
  sessions_[facts.sessionId] = Entry{facts};
  devices_[facts.deviceId] = facts.sessionId;
}

std::uint32_t AirPlaySessionBook::ExchangeState(const std::string& sessionId,
                                                std::uint32_t state) {
  std::lock_guard lock(mutex_);
  const auto found = sessions_.find(sessionId);
  if (found == sessions_.end()) return 0;
  const std::uint32_t previous = found->second.lastState;
  found->second.lastState = state;
  return previous;
}

bool AirPlaySessionBook::MarkStoppingReported(const std::string& sessionId) {
  std::lock_guard lock(mutex_);
  const auto found = sessions_.find(sessionId);
  if (found == sessions_.end() || found->second.stoppingReported) return false;
  found->second.stoppingReported = true;
  return true;
}

bool AirPlaySessionBook::MarkEndedReported(const std::string& sessionId) {
  std::lock_guard lock(mutex_);
  const auto found = sessions_.find(sessionId);
  if (found == sessions_.end() || found->second.endedReported) return false;
  found->second.endedReported = true;
  return true;
}

void AirPlaySessionBook::Remove(const std::string& deviceId, const std::string& sessionId) {
  std::lock_guard lock(mutex_);
  // A device that came back under a new session keeps its new mapping.
  const auto device = devices_.find(deviceId);
  if (device != devices_.end() && device->second == sessionId) devices_.erase(device);
  sessions_.erase(sessionId);
}

std::string AirPlaySessionBook::ResolvePeer(const std::string& peer) const {
  std::lock_guard lock(mutex_);
  if (const auto session = sessions_.find(peer); session != sessions_.end()) {
    return session->second.facts.deviceId;
  }
  if (devices_.count(peer) != 0) return peer;
  return {};
}

void AirPlaySessionBook::Clear() {
  std::lock_guard lock(mutex_);
  sessions_.clear();
  devices_.clear();
}

}  // namespace zephcastlane::ios_airplay
