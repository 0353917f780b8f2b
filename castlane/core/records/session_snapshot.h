#ifndef CASTLANE_CORE_RECORDS_SESSION_SNAPSHOT_H
#define CASTLANE_CORE_RECORDS_SESSION_SNAPSHOT_H

#include <cstdint>
#include <string>

namespace zephcc::core {

// What a session hands to the wireless send runtime by stop, cancel and destroy.
struct SessionSnapshot {
  uint32_t routeType = 0;
  std::string sessionId;
  std::string sessionKey;
  std::string deviceId;
  std::string deviceKey;
  uint32_t reason = 0;  // 0 stop, 1 cancel, 2 destroy
};

// The session registry (core/session_registry.h).
class SessionRegistry;

}  // namespace zephcc::core

#endif  // CASTLANE_CORE_RECORDS_SESSION_SNAPSHOT_H
