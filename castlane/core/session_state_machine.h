#ifndef CASTLANE_CORE_SESSION_STATE_MACHINE_H
#define CASTLANE_CORE_SESSION_STATE_MACHINE_H

#include <cstdint>

namespace zephcc::core {

// The session states every session route shares; the host receives the same numbers in
// state events. 3 to 7 are the phases of starting.
enum SessionState : std::uint32_t {
  kSessionStateNone = 0,
  kSessionStateRegistered = 1,
  kSessionStatePreStart = 2,
  kSessionStatePhase3 = 3,
  kSessionStatePhase4 = 4,
  kSessionStatePhase5 = 5,
  kSessionStateConnecting = 6,
  kSessionStatePhase7 = 7,
  kSessionStateRunning = 8,
  kSessionStatePhase9 = 9,
  kSessionStateClosed = 10,
  kSessionStateFailed = 11,
  kSessionStateCancelled = 12,
};

// True for closed, failed and cancelled.
bool IsTerminalSessionState(std::uint32_t state);

// The one transition table of all session routes.
bool IsAllowedSessionStateTransition(std::uint32_t from, std::uint32_t to);

}  // namespace zephcc::core

#endif  // CASTLANE_CORE_SESSION_STATE_MACHINE_H
