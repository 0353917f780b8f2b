// The public runtime's record of the senders the host knows: each session's identity,
// the last state the host was told, and whether its stopping and ended events went out.
#ifndef CASTLANE_AIRPLAY_RUNTIME_AIRPLAY_SESSION_BOOK_H
#define CASTLANE_AIRPLAY_RUNTIME_AIRPLAY_SESSION_BOOK_H

#include <cstdint>
#include <mutex>
#include <string>
#include <unordered_map>

#include "airplay/runtime/session_connection_records.h"

namespace zephcastlane::ios_airplay {

class AirPlaySessionBook {
 public:
  // Creates or resets the entry of the facts' session and maps its device to it.
  void Enter(const SessionConnectionFacts& facts);
  // Stores `state` as the session's last reported state; returns the one before
  // (0 for a session the book does not hold, which it does not add).
  std::uint32_t ExchangeState(const std::string& sessionId, std::uint32_t state);
  // True once per session: the first call for a known session sets the flag.
  bool MarkStoppingReported(const std::string& sessionId);
  bool MarkEndedReported(const std::string& sessionId);
  void Remove(const std::string& deviceId, const std::string& sessionId);
  // The device id named by a session id or a device id; empty when neither is known.
  std::string ResolvePeer(const std::string& peer) const;
  void Clear();

 private:
  struct Entry {
    SessionConnectionFacts facts;
    std::uint32_t lastState = 0;
    bool stoppingReported = false;
    bool endedReported = false;
  };

  mutable std::mutex mutex_;
  std::unordered_map<std::string, Entry> sessions_;
  std::unordered_map<std::string, std::string> devices_;
};

}  // namespace zephcastlane::ios_airplay

#endif  // CASTLANE_AIRPLAY_RUNTIME_AIRPLAY_SESSION_BOOK_H
