#include "core/session_state_machine.h"

#include <initializer_list>

namespace zephcc::core {

namespace {

bool OneOf(std::uint32_t value, std::initializer_list<std::uint32_t> allowed) {
  for (std::uint32_t candidate : allowed) {
    if (candidate == value) return true;
  }
  return false;
}

}  // namespace

bool IsTerminalSessionState(std::uint32_t state) {
  return state == kSessionStateClosed || state == kSessionStateFailed ||
         state == kSessionStateCancelled;
}

bool IsAllowedSessionStateTransition(std::uint32_t from, std::uint32_t to) {
  if (to == from) return true;
  if (IsTerminalSessionState(from)) return false;
  switch (to) {
    case kSessionStateRegistered:
      return OneOf(from, {0, 2});
    case kSessionStatePreStart:
      return OneOf(from, {0, 1});
    case kSessionStatePhase3:
      return OneOf(from, {0, 1, 2});
    case kSessionStatePhase4:
      return OneOf(from, {1, 3});
    case kSessionStatePhase5:
      return OneOf(from, {1, 3, 4});
    case kSessionStateConnecting:
      return OneOf(from, {4, 5});
    case kSessionStatePhase7:
      return OneOf(from, {6});
    case kSessionStateRunning:
      return OneOf(from, {6, 7});
    case kSessionStatePhase9:
    case kSessionStateClosed:
    case kSessionStateFailed:
    case kSessionStateCancelled:
      return true;  // from any live state, unknown numbers included
    default:
      return false;  // 0, and every number above 12
  }
}

}  // namespace zephcc::core
