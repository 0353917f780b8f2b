#ifndef CASTLANE_CORE_SESSION_REGISTRATION_H
#define CASTLANE_CORE_SESSION_REGISTRATION_H

#include <cstdint>
#include <string>

namespace zephcc::core {

// What the registry knows of one session; copied in and out by value.
struct SessionRegistration {
  std::string sessionId;
  std::string sessionKey;  // the host's key; indexed without regard to ASCII case
  std::string deviceId;    // must not be empty
  std::string deviceKey;   // kept, not interpreted
  std::string routeKey;    // at most one live session per route key (ASCII case ignored)
  std::uint32_t routeType = 0;
  std::uint32_t state = 0;
  std::uint32_t detail = 0;  // the result code stored with the last transition
};

}  // namespace zephcc::core

#endif  // CASTLANE_CORE_SESSION_REGISTRATION_H
