#include "core/session_registry.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/session_state_machine.h"
#include "zephcc/zephcc.h"

namespace zephcc::core {
namespace {

SessionRegistration Request(const std::string& id, const std::string& key,
                            const std::string& route_key = "") {
  SessionRegistration request;
  request.sessionId = id;
  request.sessionKey = key;
  request.deviceId = "device-" + key;
  request.deviceKey = "";
  request.routeKey = route_key;
  request.routeType = 1;
  return request;
}

// Moves a freshly registered session (state 1) to `state` along allowed moves.
void DriveTo(SessionRegistry& registry, const std::string& id, std::uint32_t state) {
  static const std::vector<std::vector<std::uint32_t>> kPaths = {
      {}, {}, {2}, {3}, {3, 4}, {5}, {3, 4, 6}, {3, 4, 6, 7}, {3, 4, 6, 8}, {9}};
  if (state <= 9) {
    for (std::uint32_t step : kPaths[state])
      ASSERT_EQ(registry.AdvanceState(id, step, 0), ZEPHCC_RESULT_OK);
  } else if (state == kSessionStateClosed) {
    ASSERT_EQ(registry.Close(id, 0), ZEPHCC_RESULT_OK);
  } else if (state == kSessionStateFailed) {
    ASSERT_EQ(registry.EndState(id, kSessionStateFailed, ZEPHCC_RESULT_IO_ERROR), ZEPHCC_RESULT_OK);
  } else {
    ASSERT_EQ(registry.Cancel(id), ZEPHCC_RESULT_OK);
  }
  SessionRegistration current;
  ASSERT_TRUE(registry.Lookup(id, &current));
  ASSERT_EQ(current.state, state);
}

bool Terminal(std::uint32_t state) { return IsTerminalSessionState(state); }
bool Guarded(std::uint32_t state) { return state == kSessionStateRunning || Terminal(state); }

std::uint32_t ExpectedAdvance(std::uint32_t from, std::uint32_t to) {
  if (Terminal(to)) return ZEPHCC_RESULT_INVALID_ARGUMENT;
  if (Terminal(from) && Guarded(to)) return ZEPHCC_RESULT_CANCELED;  // its id has ended
  return IsAllowedSessionStateTransition(from, to) ? ZEPHCC_RESULT_OK : ZEPHCC_RESULT_BAD_STATE;
}

std::uint32_t ExpectedEnd(std::uint32_t from, std::uint32_t to) {
  if (to != kSessionStatePhase7 && !Guarded(to)) return ZEPHCC_RESULT_BAD_STATE;
  if (Terminal(from) && Guarded(to)) return ZEPHCC_RESULT_CANCELED;
  return IsAllowedSessionStateTransition(from, to) ? ZEPHCC_RESULT_OK : ZEPHCC_RESULT_BAD_STATE;
}

TEST(SessionRegistry, AdvanceAndEndFollowTheTableFromEveryReachableState) {
  for (std::uint32_t from = 1; from <= 12; ++from) {
    for (std::uint32_t to = 0; to <= 13; ++to) {
      for (bool end : {false, true}) {
        SCOPED_TRACE(testing::Message()
                     << (end ? "EndState" : "AdvanceState") << " from " << from << " to " << to);
        SessionRegistry registry;
        ASSERT_EQ(registry.Register(Request("s", "k")), ZEPHCC_RESULT_OK);
        DriveTo(registry, "s", from);
        SessionRegistration before;
        ASSERT_TRUE(registry.Lookup("s", &before));

        const std::uint32_t result =
            end ? registry.EndState("s", to, 42) : registry.AdvanceState("s", to, 42);
        EXPECT_EQ(result, end ? ExpectedEnd(from, to) : ExpectedAdvance(from, to));

        SessionRegistration after;
        ASSERT_TRUE(registry.Lookup("s", &after));
        if (result == ZEPHCC_RESULT_OK) {
          EXPECT_EQ(after.state, to);
          EXPECT_EQ(after.detail, 42u);
        } else {  // a refused move changes nothing
          EXPECT_EQ(after.state, before.state);
          EXPECT_EQ(after.detail, before.detail);
        }
      }
    }
  }
}

TEST(SessionRegistry, GeneratedIdsCountEvenFailedRegistrations) {
  SessionRegistry registry;
  SessionRegistration out;
  ASSERT_EQ(registry.Register(Request("", "a", "Pixel-7"), &out), ZEPHCC_RESULT_OK);
  EXPECT_EQ(out.sessionId, "sdk-session-1");
  EXPECT_EQ(out.state, 1u);
  ASSERT_EQ(registry.Register(Request("", "b"), &out), ZEPHCC_RESULT_OK);
  EXPECT_EQ(out.sessionId, "sdk-session-2");
  EXPECT_EQ(registry.Register(Request("", "c", "pixel-7")), ZEPHCC_RESULT_ALREADY_EXISTS);
  EXPECT_EQ(registry.NextSessionId(), "sdk-session-4");
}

TEST(SessionRegistry, RefusesIncompleteRequestsAndRepeatedIds) {
  SessionRegistry registry;
  SessionRegistration no_device = Request("x", "k");
  no_device.deviceId.clear();
  EXPECT_EQ(registry.Register(no_device), ZEPHCC_RESULT_INVALID_ARGUMENT);
  SessionRegistration no_route = Request("x", "k");
  no_route.routeType = 0;
  EXPECT_EQ(registry.Register(no_route), ZEPHCC_RESULT_INVALID_ARGUMENT);

  ASSERT_EQ(registry.Register(Request("x", "k")), ZEPHCC_RESULT_OK);
  EXPECT_EQ(registry.Register(Request("x", "other")), ZEPHCC_RESULT_ALREADY_EXISTS);
  ASSERT_EQ(registry.Close("x", 0), ZEPHCC_RESULT_OK);
  EXPECT_EQ(registry.Register(Request("x", "other")), ZEPHCC_RESULT_ALREADY_EXISTS);
}

TEST(SessionRegistry, RouteKeysIgnoreCaseWhileTheHolderLives) {
  for (std::uint32_t end_state : {10u, 11u, 12u}) {
    SCOPED_TRACE(end_state);
    SessionRegistry registry;
    ASSERT_EQ(registry.Register(Request("first", "k1", "Pixel-7")), ZEPHCC_RESULT_OK);
    EXPECT_TRUE(registry.Table().IsRouteKeyActive("PIXEL-7"));
    EXPECT_EQ(registry.Register(Request("second", "k2", "PIXEL-7")), ZEPHCC_RESULT_ALREADY_EXISTS);
    ASSERT_EQ(registry.EndState("first", end_state, 0), ZEPHCC_RESULT_OK);
    EXPECT_FALSE(registry.Table().IsRouteKeyActive("pixel-7"));
    EXPECT_EQ(registry.Register(Request("second", "k2", "PIXEL-7")), ZEPHCC_RESULT_OK);
  }
}

TEST(SessionRegistry, CancelFindsASessionByItsKeyInOtherCapitals) {
  SessionRegistry registry;
  ASSERT_EQ(registry.Register(Request("id-1", "Host-Key")), ZEPHCC_RESULT_OK);
  SessionRegistration found;
  EXPECT_TRUE(registry.Table().LookupBySessionKey("HOST-key", &found));
  EXPECT_EQ(found.sessionId, "id-1");

  EXPECT_EQ(registry.Cancel("hOST-KEY"), ZEPHCC_RESULT_OK);
  ASSERT_TRUE(registry.Lookup("id-1", &found));
  EXPECT_EQ(found.state, kSessionStateCancelled);
  EXPECT_EQ(found.detail, ZEPHCC_RESULT_CANCELED);
  EXPECT_FALSE(registry.Table().LookupBySessionKey("host-key", &found));  // index dropped
  EXPECT_EQ(registry.Cancel("id-1"), ZEPHCC_RESULT_ALREADY_EXISTS);
  EXPECT_EQ(registry.Cancel("nobody"), ZEPHCC_RESULT_NOT_FOUND);
  EXPECT_EQ(registry.Close("id-1", 0), ZEPHCC_RESULT_ALREADY_EXISTS);
  EXPECT_EQ(registry.Close("nobody", 0), ZEPHCC_RESULT_NOT_FOUND);
}

TEST(SessionRegistry, CleanupGuardRefusesLateStartedAndEndedReports) {
  SessionRegistry registry;
  ASSERT_EQ(registry.Register(Request("adb-1", "Phone")), ZEPHCC_RESULT_OK);
  ASSERT_EQ(registry.AdvanceState("adb-1", 3, 0), ZEPHCC_RESULT_OK);
  registry.EndedKeys()->Add("adb-1", "Phone");  // the route's clean-up ran

  EXPECT_TRUE(registry.Table().WasEnded("adb-1", ""));
  EXPECT_EQ(registry.AdvanceState("adb-1", 8, 0), ZEPHCC_RESULT_CANCELED);
  EXPECT_EQ(registry.EndState("adb-1", 11, 5), ZEPHCC_RESULT_CANCELED);
  EXPECT_EQ(registry.AdvanceState("adb-1", 4, 0), ZEPHCC_RESULT_OK);  // the table still rules
  EXPECT_EQ(registry.Cancel("adb-1"), ZEPHCC_RESULT_OK);              // cancel ignores the guard

  // A new session under the ended session key may start, but never run or end.
  ASSERT_EQ(registry.Register(Request("adb-2", "PHONE")), ZEPHCC_RESULT_OK);
  for (std::uint32_t step : {3u, 4u, 6u, 7u, 9u}) {
    EXPECT_EQ(registry.AdvanceState("adb-2", step, 0), ZEPHCC_RESULT_OK) << step;
  }
  for (std::uint32_t end : {8u, 10u, 11u, 12u}) {
    EXPECT_EQ(registry.EndState("adb-2", end, 0), ZEPHCC_RESULT_CANCELED) << end;
  }
  EXPECT_TRUE(registry.Table().WasEnded("adb-2", "phone"));
}

TEST(SessionRegistry, IdEndedOnlyByTheCleanupMayRegisterButNeverRunOrEnd) {
  SessionRegistry registry;
  registry.EndedKeys()->Add("late", nullptr);  // clean-up ran before the start registered
  SessionRegistration out;
  ASSERT_EQ(registry.Register(Request("late", "fresh-key"), &out), ZEPHCC_RESULT_OK);
  EXPECT_EQ(out.state, kSessionStateRegistered);
  for (std::uint32_t step : {3u, 4u, 6u}) {
    EXPECT_EQ(registry.AdvanceState("late", step, 0), ZEPHCC_RESULT_OK) << step;
  }
  EXPECT_EQ(registry.AdvanceState("late", 8, 0), ZEPHCC_RESULT_CANCELED);
  EXPECT_EQ(registry.EndState("late", 11, 5), ZEPHCC_RESULT_CANCELED);
  EXPECT_EQ(registry.Register(Request("late", "other")), ZEPHCC_RESULT_ALREADY_EXISTS);
}

TEST(SessionRegistry, RemovedEndedIdNoLongerGuardsButItsKeyDoes) {
  EndedSessionKeys keys;
  keys.Add("id", "Key");
  keys.Add(nullptr, "");
  keys.RemoveSessionId("id");
  EXPECT_FALSE(keys.ContainsForState("id", nullptr, 8));
  EXPECT_TRUE(keys.ContainsForState("id", "KEY", 8));
  EXPECT_FALSE(keys.ContainsForState("id", "KEY", 4));  // only 8 and the ends are guarded
  EXPECT_FALSE(keys.ContainsForState(nullptr, "", 10));
}

TEST(SessionRegistry, CloseAllEndsOnlyLiveSessions) {
  SessionRegistry registry;
  ASSERT_EQ(registry.Register(Request("running", "a")), ZEPHCC_RESULT_OK);
  DriveTo(registry, "running", 8);
  ASSERT_EQ(registry.Register(Request("ended", "b")), ZEPHCC_RESULT_OK);
  DriveTo(registry, "ended", 11);
  EXPECT_EQ(registry.CountActive(), 1u);
  EXPECT_EQ(registry.CloseAll(), 1u);
  EXPECT_EQ(registry.CountActive(), 0u);
  SessionRegistration closed;
  ASSERT_TRUE(registry.Lookup("running", &closed));
  EXPECT_EQ(closed.state, kSessionStateClosed);
  EXPECT_EQ(closed.detail, ZEPHCC_RESULT_CANCELED);
}

TEST(SessionRegistry, LongRunsForgetOldEndedSessionsButKeepRefusingThem) {
  SessionRegistry registry;
  ASSERT_EQ(registry.Register(Request("keeper", "live")), ZEPHCC_RESULT_OK);
  const std::size_t sessions = SessionTable::kEndedRegistrationsCapacity * 3;
  for (std::size_t i = 0; i < sessions; ++i) {
    const std::string id = "s" + std::to_string(i);
    ASSERT_EQ(registry.Register(Request(id, "key" + std::to_string(i), "route")), ZEPHCC_RESULT_OK);
    ASSERT_EQ(registry.EndState(id, i % 2 ? 10 : 11, 0), ZEPHCC_RESULT_OK);
  }
  EXPECT_LE(registry.Table().CountRegistrations(), SessionTable::kEndedRegistrationsCapacity + 1);
  EXPECT_EQ(registry.CountActive(), 1u);

  SessionRegistration recent;
  EXPECT_TRUE(registry.Lookup("s" + std::to_string(sessions - 1), &recent));
  EXPECT_FALSE(registry.Lookup("s0", &recent));
  EXPECT_EQ(registry.Register(Request("s0", "again")), ZEPHCC_RESULT_ALREADY_EXISTS);
  EXPECT_TRUE(registry.Lookup("keeper", &recent));  // live sessions are never forgotten
}

TEST(SessionRegistry, EndedKeysRememberOnlyTheMostRecent) {
  EndedSessionKeys keys;
  const std::size_t added = EndedSessionKeys::kEndedKeysCapacity + 10;
  for (std::size_t i = 0; i < added; ++i) {
    const std::string text = std::to_string(i);
    keys.Add(("id" + text).c_str(), ("key" + text).c_str());
  }
  EXPECT_FALSE(keys.ContainsForState("id0", "key0", 8));
  EXPECT_TRUE(keys.ContainsForState("id10", nullptr, 8));
  EXPECT_TRUE(keys.ContainsForState(nullptr, ("key" + std::to_string(added - 1)).c_str(), 12));
}

}  // namespace
}  // namespace zephcc::core
