#include <gtest/gtest.h>

#include "session_fixture.h"

namespace zephcastlane::dlna {
namespace {

using Cleanup = SessionFixture;
using Strings = std::vector<std::string>;

TEST_F(Cleanup, StopWithoutNewMediaEndsTheSessionAfterTheGraceInOrder) {
  const struct {
    bool active;
    std::uint32_t notice;
  } cases[] = {{true, kNoticePeerClosedActiveSession}, {false, kNoticePeerCanceledBeforeStart}};
  for (const auto& c : cases) {
    zephcc::platform::ManualTimer timer_a, timer_b;
    SessionBehaviorRuntime b("dlna-session-r", "r", &timer_a, 0);
    StopCleanupRuntime s(&b, &timer_b);
    Strings seen;
    std::vector<AdmissionRequest> asked;
    b.SetSessionEventCallback([&](const SessionEvent& e) {
      if (e.kind == kStateChanged) seen.push_back("state:" + std::to_string(e.state));
      if (e.kind == kPlayerCommandIssued) seen.push_back("command:" + std::to_string(e.command));
    });
    b.SetAdmissionRequestCallback([&](const AdmissionRequest& r) { asked.push_back(r); });
    s.SetEventCallback([&](const StopCleanupEvent& e) {
      seen.push_back("cleanup:" + std::to_string(e.kind) + "/" + std::to_string(e.detail));
    });
    b.Activate();
    s.HandleAction(Action(kActionSetAVTransportURI, "u"), 0);
    for (int g = 0; g < 4; ++g) s.OnAdmissionResult({asked.back().requestId, 1, kDecisionProceed, 0});
    b.CompleteStart();
    if (c.active) b.ApplyPlayerFeedback("u", 1);
    seen.clear();
    ASSERT_TRUE(s.HandleAction(Action(kActionStop), 0));
    EXPECT_EQ(timer_b.DelayMs(), 2000u);
    EXPECT_EQ(seen, (Strings{"command:5"})) << "the player stops; the session waits";
    seen.clear();
    ASSERT_TRUE(timer_b.Fire());
    EXPECT_EQ(seen, (Strings{"cleanup:0/" + std::to_string(c.notice), "state:5", "command:5", "cleanup:1/0"}));
    seen.clear();
    EXPECT_TRUE(s.CompleteCleanupAction(1, true));
    EXPECT_TRUE(seen.empty()) << "the player has not stopped yet";
    EXPECT_TRUE(s.NotifyPlaybackFinished(1));
    EXPECT_EQ(seen, (Strings{"state:6", "cleanup:2/0"}));
    EXPECT_TRUE(s.IsFinished());
    EXPECT_FALSE(s.NotifyPlaybackFinished(1)) << "after the end every report is rejected";
  }
}

TEST_F(Cleanup, NewMediaWithinTheGraceKeepsTheSession) {
  Activate();
  ASSERT_TRUE(cleanup.HandleAction(Action(kActionStop), 0));
  ASSERT_TRUE(cleanup.HandleAction(Action(kActionSetAVTransportURI, "http://m/2.mp4"), 0));
  EXPECT_FALSE(stop_timer.IsArmed());
  EXPECT_TRUE(cleanups.empty());
  EXPECT_EQ(behaviour.State(), BehaviorState::kActive);
}

TEST_F(Cleanup, AnEmptyUriDoesNotDisarmTheGrace) {
  Activate();
  ASSERT_TRUE(cleanup.HandleAction(Action(kActionStop), 0));
  cleanup.HandleAction(Action(kActionSetAVTransportURI, ""), 0);
  ASSERT_TRUE(stop_timer.Fire());
  EXPECT_EQ(cleanups.back().kind, kCleanupStarted);
}

TEST_F(Cleanup, ARefusedAdmissionCleansUpWithoutNoticeOrStopCommand) {
  ASSERT_TRUE(cleanup.HandleAction(Action(kActionSetAVTransportURI, "u"), 0));
  ASSERT_TRUE(cleanup.OnAdmissionResult(Answer(kDecisionDenied, 12)));
  EXPECT_EQ(log, (Strings{"event:1", "request:0/0", "event:2", "state:5", "cleanup:1"}));
  EXPECT_EQ(cleanups.back().reason, kReasonAdmissionRefused);
  EXPECT_EQ(cleanups.back().code, 12u);
  EXPECT_TRUE(cleanups.back().flags.playerStopped) << "the player never got media";
  EXPECT_TRUE(cleanup.CompleteCleanupAction(1, true));
  EXPECT_TRUE(cleanup.IsFinished());
}

TEST_F(Cleanup, HostCloseBeginsOnceAndAFailedRemovalStillFinishes) {
  Activate();
  ASSERT_TRUE(cleanup.RequestClose());
  EXPECT_FALSE(cleanup.RequestClose());
  const auto count = cleanups.size();
  EXPECT_FALSE(cleanup.RequestClose());
  EXPECT_EQ(cleanups.size(), count) << "a second close emits nothing";
  ASSERT_TRUE(cleanup.CompleteCleanupAction(1, false));
  EXPECT_EQ(cleanups.back().kind, kCleanupNotice);
  EXPECT_EQ(cleanups.back().detail, kNoticeProtocolCleanupFailed);
  EXPECT_EQ(cleanups.back().code, 0u);
  EXPECT_FALSE(cleanup.IsFinished());
  ASSERT_TRUE(cleanup.NotifyPlaybackFinished(1));
  EXPECT_TRUE(cleanup.IsFinished());
  EXPECT_FALSE(cleanups.back().flags.protocolCleanupSucceeded);
}

TEST_F(Cleanup, PlaybackFinishedBeforeTheCleanupLetsTheRemovalFinishIt) {
  Activate();
  ASSERT_TRUE(cleanup.NotifyPlaybackFinished(1));
  EXPECT_TRUE(cleanups.empty()) << "before a cleanup it only marks the behaviour";
  ASSERT_TRUE(cleanup.RequestClose());
  EXPECT_EQ(log.back(), "cleanup:1") << "no stop command for a stopped player";
  ASSERT_TRUE(cleanup.CompleteCleanupAction(1, true));
  EXPECT_TRUE(cleanup.IsFinished());
}

TEST_F(Cleanup, MediaSetOnTheClosedSessionDoesNotKeepTheCleanupFromEnding) {
  Activate();
  ASSERT_TRUE(cleanup.RequestClose());
  cleanup.HandleAction(Action(kActionSetAVTransportURI, "http://m/late.mp4"), 0);
  ASSERT_EQ(behaviour.Generation(), 2u);
  ASSERT_TRUE(cleanup.CompleteCleanupAction(1, true));
  EXPECT_TRUE(cleanup.NotifyPlaybackFinished(1)) << "the cleanup's own generation counts";
  EXPECT_TRUE(cleanup.IsFinished());
}

TEST_F(Cleanup, PolicyDisconnectOutcomes) {
  Activate();
  const auto request = [this](std::string session, std::uint64_t generation, bool quiet) {
    return PolicyDisconnectRequest{std::move(session), generation, 44, quiet, "policy"};
  };
  EXPECT_EQ(cleanup.PolicyDisconnect(request("", 1, false)), PolicyDisconnectOutcome::kInvalidRequest);
  EXPECT_EQ(cleanup.PolicyDisconnect(request("dlna-session-r1", 0, false)),
            PolicyDisconnectOutcome::kInvalidRequest);
  EXPECT_EQ(cleanup.PolicyDisconnect(request("other", 1, false)), PolicyDisconnectOutcome::kSessionMismatch);
  EXPECT_EQ(cleanup.PolicyDisconnect(request("dlna-session-r1", 9, false)),
            PolicyDisconnectOutcome::kGenerationMismatch);
  EXPECT_EQ(cleanups.back().kind, kCleanupRejected);
  EXPECT_EQ(cleanup.PolicyDisconnect(request("dlna-session-r1", 1, false)), PolicyDisconnectOutcome::kAccepted);
  EXPECT_EQ(cleanups[cleanups.size() - 2].detail, kNoticeExternalPolicyDisconnect);
  EXPECT_EQ(cleanups.back().kind, kCleanupStarted);
  EXPECT_EQ(cleanups.back().code, 44u);
  EXPECT_EQ(cleanups.back().text, "policy");
  EXPECT_EQ(cleanup.PolicyDisconnect(request("dlna-session-r1", 1, false)),
            PolicyDisconnectOutcome::kAlreadyClosing);
}

TEST_F(Cleanup, QuietPolicyDisconnectHasNoNoticeAndIdleSessionsAreNotActive) {
  ASSERT_TRUE(cleanup.HandleAction(Action(kActionSetAVTransportURI, "u"), 0));
  EXPECT_EQ(cleanup.PolicyDisconnect({"dlna-session-r1", 1, 0, true, ""}), PolicyDisconnectOutcome::kNotActive);
  for (int gate = 0; gate < 4; ++gate) cleanup.OnAdmissionResult(Answer(kDecisionProceed));
  EXPECT_EQ(cleanup.PolicyDisconnect({"dlna-session-r1", 1, 0, true, ""}), PolicyDisconnectOutcome::kAccepted);
  EXPECT_EQ(cleanups.size(), 1u);
  EXPECT_EQ(cleanups.back().kind, kCleanupStarted);
}

}  // namespace
}  // namespace zephcastlane::dlna
