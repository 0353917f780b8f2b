#include "core/session_state_machine.h"

#include <gtest/gtest.h>

#include <string>

namespace zephcc::core {
namespace {

// The allowed moves as the route designers wrote them down: rows are the state a session
// is in (0 to 12), columns the state it moves to (0 to 12); Y allowed, . refused.
constexpr const char* kTransitionMatrix[] = {
    "YYYY.....YYYY",  // 0
    ".YYYYY...YYYY",  // 1
    ".YYY.....YYYY",  // 2
    "...YYY...YYYY",  // 3
    "....YYY..YYYY",  // 4
    ".....YY..YYYY",  // 5
    "......YYYYYYY",  // 6
    ".......YYYYYY",  // 7
    "........YYYYY",  // 8
    ".........YYYY",  // 9
    "..........Y..",  // 10
    "...........Y.",  // 11
    "............Y",  // 12
};

TEST(SessionStateMachine, EveryMoveBetweenKnownStatesFollowsTheTable) {
  for (std::uint32_t from = 0; from <= 12; ++from) {
    for (std::uint32_t to = 0; to <= 12; ++to) {
      const bool expected = kTransitionMatrix[from][to] == 'Y';
      EXPECT_EQ(IsAllowedSessionStateTransition(from, to), expected)
          << "from " << from << " to " << to;
    }
  }
}

TEST(SessionStateMachine, UnknownStatesAreLiveButUnreachable) {
  for (std::uint32_t unknown : {13u, 14u, 100u, 0xffffffffu}) {
    SCOPED_TRACE(unknown);
    EXPECT_TRUE(IsAllowedSessionStateTransition(unknown, unknown));
    for (std::uint32_t from = 0; from <= 12; ++from) {
      EXPECT_FALSE(IsAllowedSessionStateTransition(from, unknown));
    }
    for (std::uint32_t to = 0; to <= 8; ++to) {
      EXPECT_FALSE(IsAllowedSessionStateTransition(unknown, to));
    }
    for (std::uint32_t to = 9; to <= 12; ++to) {
      EXPECT_TRUE(IsAllowedSessionStateTransition(unknown, to));
    }
  }
}

TEST(SessionStateMachine, OnlyClosedFailedAndCancelledAreTerminal) {
  for (std::uint32_t state = 0; state <= 14; ++state) {
    EXPECT_EQ(IsTerminalSessionState(state), state >= 10 && state <= 12) << state;
  }
}

}  // namespace
}  // namespace zephcc::core
