#include <gtest/gtest.h>

#include "session_fixture.h"

namespace zephcastlane::dlna {
namespace {

using Behaviour = SessionFixture;
using Strings = std::vector<std::string>;

TEST_F(Behaviour, FourGatesAdmitTheMediaAndHandItToTheHost) {
  ASSERT_TRUE(cleanup.HandleAction(Action(kActionSetAVTransportURI, "http://m/a.mp4"), 0));
  for (int gate = 0; gate < 4; ++gate) ASSERT_TRUE(cleanup.OnAdmissionResult(Answer(kDecisionProceed)));
  EXPECT_EQ(log, (Strings{"event:1", "request:0/0", "event:1", "request:1/0", "event:1",
                          "request:2/0", "event:1", "request:3/1", "status:1", "event:5", "event:4",
                          "command:0", "state:2"}));
  // Request ids are never reused; all four carry the one generation.
  for (std::size_t i = 0; i < requests.size(); ++i) {
    EXPECT_EQ(requests[i].requestId, i + 1);
    EXPECT_EQ(requests[i].generation, 1u);
    EXPECT_EQ(requests[i].uriSize, 14u);
  }
  EXPECT_EQ(events.back().generation, 1u);
}

TEST_F(Behaviour, AnswersForAnotherRequestOrGenerationAreStale) {
  ASSERT_TRUE(cleanup.HandleAction(Action(kActionSetAVTransportURI, "http://m/a"), 0));
  const AdmissionResult first = Answer(kDecisionProceed);
  // New media while the answer is outstanding starts over at gate 0.
  ASSERT_TRUE(cleanup.HandleAction(Action(kActionSetAVTransportURI, "http://m/b"), 0));
  EXPECT_EQ(requests.back().gate, 0);
  EXPECT_EQ(requests.back().requestId, 2u);
  EXPECT_EQ(requests.back().generation, 2u);
  EXPECT_FALSE(cleanup.OnAdmissionResult(first));
  EXPECT_EQ(events.back().kind, kStaleCallback);
  EXPECT_EQ(events.back().generation, 1u);
  const AdmissionResult wrong_generation{requests.back().requestId, 1, kDecisionProceed, 0};
  EXPECT_FALSE(cleanup.OnAdmissionResult(wrong_generation));
  EXPECT_TRUE(cleanup.OnAdmissionResult(Answer(kDecisionProceed)));
}

TEST_F(Behaviour, RefusalsAndRetries) {
  const struct {
    int gate;                // gate that answers
    std::int32_t decision;
    std::int32_t detail;
    const char* expected;    // "refused:<detail>" or "admitted"
  } cases[] = {
      {0, kDecisionDenied, 4, "refused:4"},   {1, kDecisionRetry, 9, "refused:0"},
      {2, kDecisionFailed, 0, "refused:0"},   {1, kDecisionCanceled, 3, "refused:3"},
      {3, 77, 5, "refused:5"},  // a decision without a name fails closed
      {3, kDecisionProceed, 0, "admitted"},
  };
  for (const auto& c : cases) {
    SessionBehaviorRuntime b("s", "r", nullptr, 0);
    std::vector<SessionEvent> seen;
    std::vector<AdmissionRequest> asked;
    b.SetSessionEventCallback([&](const SessionEvent& e) { seen.push_back(e); });
    b.SetAdmissionRequestCallback([&](const AdmissionRequest& r) { asked.push_back(r); });
    b.Activate();
    b.HandleRendererAction(Action(kActionSetAVTransportURI, "u"), 0);
    for (int gate = 0; gate < c.gate; ++gate) {
      b.CompleteAdmission({asked.back().requestId, asked.back().generation, kDecisionProceed, 0});
    }
    ASSERT_TRUE(b.CompleteAdmission({asked.back().requestId, asked.back().generation, c.decision, c.detail}));
    if (std::string(c.expected) == "admitted") {
      EXPECT_EQ(b.State(), BehaviorState::kAdmitted);
    } else {
      EXPECT_EQ(b.State(), BehaviorState::kClosed) << c.expected;
      EXPECT_EQ(seen[seen.size() - 2].kind, kAdmissionRefused);
      EXPECT_EQ("refused:" + std::to_string(seen[seen.size() - 2].detail), c.expected);
    }
  }
}

TEST_F(Behaviour, RetryAtTheLastGateAsksAgainAfterTheTimerUpToThreeAttempts) {
  ASSERT_TRUE(cleanup.HandleAction(Action(kActionSetAVTransportURI, "u"), 0));
  for (int gate = 0; gate < 3; ++gate) cleanup.OnAdmissionResult(Answer(kDecisionProceed));
  ASSERT_EQ(requests.back().attempt, 1);
  ASSERT_TRUE(cleanup.OnAdmissionResult(Answer(kDecisionRetry)));
  EXPECT_EQ(admission_timer.DelayMs(), 200u);
  EXPECT_EQ(requests.size(), 4u) << "nothing until the timer fires";
  ASSERT_TRUE(admission_timer.Fire());
  EXPECT_EQ(requests.back().attempt, 2);
  ASSERT_TRUE(cleanup.OnAdmissionResult(Answer(kDecisionRetry)));
  ASSERT_TRUE(admission_timer.Fire());
  EXPECT_EQ(requests.back().attempt, 3);
  // Retry at the last attempt refuses, carrying the host's detail.
  ASSERT_TRUE(cleanup.OnAdmissionResult(Answer(kDecisionRetry, 7)));
  EXPECT_EQ(behaviour.State(), BehaviorState::kClosed);
  EXPECT_EQ(cleanups.back().kind, kCleanupStarted);
  EXPECT_EQ(cleanups.back().reason, kReasonAdmissionRefused);
  EXPECT_EQ(cleanups.back().code, 7u);
}

TEST_F(Behaviour, RetryWithoutDetailAtTheLastAttemptStillRefuses) {
  ASSERT_TRUE(cleanup.HandleAction(Action(kActionSetAVTransportURI, "u"), 0));
  for (int gate = 0; gate < 3; ++gate) cleanup.OnAdmissionResult(Answer(kDecisionProceed));
  for (int attempt = 1; attempt < 3; ++attempt) {
    cleanup.OnAdmissionResult(Answer(kDecisionRetry));
    ASSERT_TRUE(admission_timer.Fire());
  }
  ASSERT_EQ(requests.back().attempt, 3);
  ASSERT_TRUE(cleanup.OnAdmissionResult(Answer(kDecisionRetry, 0)));
  EXPECT_EQ(behaviour.State(), BehaviorState::kClosed) << "never admitted by running out of time";
  EXPECT_TRUE(behaviour.CurrentUri().empty()) << "the host's player never got the media";
}

TEST_F(Behaviour, RetryArmedForOldMediaDoesNothingAfterNewMedia) {
  ASSERT_TRUE(cleanup.HandleAction(Action(kActionSetAVTransportURI, "u"), 0));
  for (int gate = 0; gate < 3; ++gate) cleanup.OnAdmissionResult(Answer(kDecisionProceed));
  cleanup.OnAdmissionResult(Answer(kDecisionRetry));
  ASSERT_TRUE(admission_timer.IsArmed());
  ASSERT_TRUE(cleanup.HandleAction(Action(kActionSetAVTransportURI, "v"), 0));
  EXPECT_FALSE(admission_timer.IsArmed()) << "new media cancels the retry";
}

TEST_F(Behaviour, PlayAndPauseWaitForTheSessionToBeActive) {
  Admit();
  log.clear();
  EXPECT_TRUE(cleanup.HandleAction(Action(kActionPlay), 0));
  EXPECT_TRUE(log.empty()) << "no command while Admitted";
  ASSERT_TRUE(behaviour.CompleteStart());
  EXPECT_EQ(behaviour.State(), BehaviorState::kStarting);
  EXPECT_TRUE(cleanup.HandleAction(Action(kActionSeek, {}, "0:01:30"), 0));
  EXPECT_EQ(events.back().commandValue, 90000u) << "Seek does not wait for the player";
  ASSERT_TRUE(behaviour.ApplyPlayerFeedback("http://m/1.mp4", behaviour.Generation()));
  EXPECT_EQ(log, (Strings{"state:3", "command:4", "state:4", "command:2"}));
}

TEST_F(Behaviour, PauseBeforeTheFeedbackMeansNoPlayAfterIt) {
  Admit();
  cleanup.HandleAction(Action(kActionPlay), 0);
  cleanup.HandleAction(Action(kActionPause), 0);
  behaviour.CompleteStart();
  log.clear();
  behaviour.ApplyPlayerFeedback("http://m/1.mp4", behaviour.Generation());
  EXPECT_EQ(log, (Strings{"state:4"}));
}

TEST_F(Behaviour, LoadedBeforeStartGoesStraightToActiveAndPlays) {
  Admit();
  cleanup.HandleAction(Action(kActionPlay), 0);
  ASSERT_TRUE(behaviour.ApplyPlayerFeedback("http://m/1.mp4", 1));
  log.clear();
  ASSERT_TRUE(behaviour.CompleteStart());
  EXPECT_EQ(log, (Strings{"state:4", "command:2"}));
  EXPECT_FALSE(behaviour.CompleteStart()) << "only from Admitted";
}

TEST_F(Behaviour, NewMediaWhileActiveLoadsWithoutAdmissionAndOldReportsAreStale) {
  Activate();
  log.clear();
  ASSERT_TRUE(cleanup.HandleAction(Action(kActionSetAVTransportURI, "http://m/2.mp4"), 0));
  EXPECT_EQ(log, (Strings{"status:1", "event:5", "event:4", "command:1"}));
  EXPECT_EQ(behaviour.State(), BehaviorState::kActive);
  EXPECT_FALSE(behaviour.ApplyPlayerFeedback("http://m/2.mp4", 1));
  EXPECT_FALSE(behaviour.ApplyPlayerProgress(1, 1, 1, 1));
  EXPECT_FALSE(behaviour.ApplyPlayerFeedback("http://m/1.mp4", 2)) << "another URI";
  EXPECT_TRUE(behaviour.ApplyPlayerFeedback("http://m/2.mp4", 2));
}

TEST_F(Behaviour, PlayerStatesMapToPlaybackStatus) {
  Activate();
  const struct {
    std::int32_t player;
    std::int32_t status;
  } cases[] = {{0, kStatusStopped}, {-3, kStatusStopped}, {1, kStatusPlaying},
               {2, kStatusPaused},  {3, kStatusPlaying}};
  for (const auto& c : cases) {
    ASSERT_TRUE(behaviour.ApplyPlayerProgress(10, 5, c.player, behaviour.Generation()));
    EXPECT_EQ(behaviour.PlaybackState(), c.status) << c.player;
    EXPECT_TRUE(events.back().fromPlayer);
  }
}

TEST_F(Behaviour, ActionsOutsideASessionAreRefused) {
  EXPECT_FALSE(cleanup.HandleAction(Action(kActionStop), 0));
  EXPECT_FALSE(cleanup.HandleAction(Action(kActionPlay), 0));
  EXPECT_TRUE(cleanup.HandleAction(Action(kActionSetVolume), 0)) << "accepted without effect";
  EXPECT_TRUE(log.empty());
  EXPECT_FALSE(cleanup.HandleAction(Action(kActionSetAVTransportURI, ""), 0));
  EXPECT_EQ(log, (Strings{"event:3"}));
  EXPECT_EQ(behaviour.Generation(), 0u) << "an empty URI changes nothing";
  EXPECT_FALSE(stop_timer.IsArmed());
}

TEST_F(Behaviour, MediaOnAClosedSessionIsRefusedYetMovesTheGeneration) {
  ASSERT_TRUE(cleanup.HandleAction(Action(kActionSetAVTransportURI, "u"), 0));
  cleanup.OnAdmissionResult(Answer(kDecisionDenied));
  ASSERT_EQ(behaviour.State(), BehaviorState::kClosed);
  EXPECT_FALSE(cleanup.HandleAction(Action(kActionSetAVTransportURI, "v"), 0));
  EXPECT_EQ(behaviour.Generation(), 2u);
}

}  // namespace
}  // namespace zephcastlane::dlna
