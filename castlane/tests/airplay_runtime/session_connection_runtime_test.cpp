// One sender's connection: the admission wait and its answers, and the two-stage
// terminal step.
#include <gtest/gtest.h>

#include <chrono>
#include <future>
#include <stdexcept>
#include <thread>

#include "airplay/runtime/airplay_result.h"
#include "airplay/runtime/session_connection_runtime.h"
#include "testsupport/deadline.h"

namespace zephcastlane::ios_airplay {
namespace {

using namespace std::chrono_literals;

SessionConnectionFacts Facts() {
  return {"airplay-connection-1", "airplay-session-1", "dev-1", "iPhone", "Phone"};
}

AdmissionDecision Decision(std::int32_t outcome, std::uint64_t id = 1,
                           std::string session = "airplay-session-1") {
  return {id, std::move(session), outcome, 42, "host says"};
}

TEST(SessionConnectionRuntimeTest, ADecisionFromInsideTheHandlerIsAppliedAtOnce) {
  SessionConnectionRuntime connection(Facts());
  AdmissionRequest seen;
  const bool admitted = connection.RequestAdmission(1, 0, [&](const AdmissionRequest& request) {
    seen = request;
    EXPECT_EQ(connection.ResolveAdmission(Decision(kAdmissionAdmitted)), kResultOk);
  });
  EXPECT_TRUE(admitted);
  EXPECT_EQ(seen.requestId, 1u);
  EXPECT_EQ(seen.timeoutMs, 30000u) << "0 means the default wait";
  EXPECT_EQ(seen.connectionId, "airplay-connection-1");
  EXPECT_EQ(connection.Snapshot().state, kConnectionAdmitted);
  EXPECT_EQ(connection.MarkActive(), kResultOk);
  EXPECT_EQ(connection.Snapshot().state, kConnectionActive);
}

TEST(SessionConnectionRuntimeTest, DecisionsAreCheckedAgainstTheQuestion) {
  SessionConnectionRuntime connection(Facts());
  connection.RequestAdmission(3, 5000, [&](const AdmissionRequest&) {
    EXPECT_EQ(connection.ResolveAdmission(Decision(kAdmissionAdmitted, 4)), kResultNotFound);
    EXPECT_EQ(connection.ResolveAdmission(Decision(kAdmissionAdmitted, 3, "other")), kResultNotFound);
    EXPECT_EQ(connection.ResolveAdmission(Decision(kAdmissionAdmitted, 3, "")), kResultInvalidArgument);
    EXPECT_EQ(connection.ResolveAdmission(Decision(kAdmissionNoAnswer, 3)), kResultInvalidArgument);
    EXPECT_EQ(connection.ResolveAdmission(Decision(kAdmissionDenied, 3)), kResultOk);
    EXPECT_EQ(connection.ResolveAdmission(Decision(kAdmissionAdmitted, 3)), kResultAlreadyExists);
  });
  const auto snapshot = connection.Snapshot();
  EXPECT_EQ(snapshot.state, kConnectionRefused);
  EXPECT_EQ(snapshot.admissionOutcome, kAdmissionDenied);
  EXPECT_EQ(snapshot.admissionCode, 42);
  EXPECT_EQ(snapshot.admissionMessage, "host says");
  EXPECT_EQ(connection.MarkActive(), kResultCanceled);
}

TEST(SessionConnectionRuntimeTest, NoAnswerTimesOutAndALateAnswerGetsFour) {
  SessionConnectionRuntime connection(Facts());
  EXPECT_FALSE(connection.RequestAdmission(1, 30, [](const AdmissionRequest&) {}));
  const auto snapshot = connection.Snapshot();
  EXPECT_EQ(snapshot.admissionOutcome, kAdmissionTimedOut);
  EXPECT_EQ(snapshot.admissionMessage, "admission provider timed out");
  EXPECT_EQ(snapshot.state, kConnectionRefused);
  EXPECT_EQ(connection.ResolveAdmission(Decision(kAdmissionAdmitted)), kResultTimeout);
}

TEST(SessionConnectionRuntimeTest, MissingOrThrowingHandlerFailsTheProvider) {
  SessionConnectionRuntime missing(Facts());
  EXPECT_FALSE(missing.RequestAdmission(1, 0, {}));
  EXPECT_EQ(missing.Snapshot().admissionMessage, "admission provider is unavailable");
  EXPECT_EQ(missing.Snapshot().state, kConnectionFailed);

  SessionConnectionRuntime throwing(Facts());
  EXPECT_FALSE(throwing.RequestAdmission(1, 0, [](const AdmissionRequest&) {
    throw std::runtime_error("host");
  }));
  const auto snapshot = throwing.Snapshot();
  EXPECT_EQ(snapshot.admissionOutcome, kAdmissionProviderFailed);
  EXPECT_EQ(snapshot.state, kConnectionFailed);
  EXPECT_EQ(snapshot.admissionMessage, "admission provider callback failed");
}

TEST(SessionConnectionRuntimeTest, CancelAndStopWakeTheWaitingThread) {
  for (const bool viaStop : {false, true}) {
    SessionConnectionRuntime connection(Facts());
    std::promise<void> asked;
    auto waiting = std::async(std::launch::async, [&] {
      return connection.RequestAdmission(1, 60000, [&](const AdmissionRequest&) { asked.set_value(); });
    });
    asked.get_future().wait();
    if (viaStop) {
      EXPECT_EQ(connection.RequestStop(kTerminalListenerStopping, false, 0, {}), kResultOk);
    } else {
      connection.CancelAdmission(3);  // any outcome other than 5 or 6 cancels with 5
    }
    ASSERT_EQ(waiting.wait_for(zeph::testing::allowed(5s)), std::future_status::ready);
    EXPECT_FALSE(waiting.get());
    EXPECT_EQ(connection.Snapshot().admissionOutcome, kAdmissionCanceled);
    EXPECT_EQ(connection.Snapshot().state, kConnectionEnded);
    EXPECT_EQ(connection.ResolveAdmission(Decision(kAdmissionAdmitted)), kResultCanceled);
  }
}

TEST(SessionConnectionRuntimeTest, TerminalStepKeepsItsFirstReason) {
  SessionConnectionRuntime connection(Facts());
  connection.RequestAdmission(1, 0, [&](const AdmissionRequest&) {
    connection.ResolveAdmission(Decision(kAdmissionAdmitted));
  });
  connection.MarkActive();
  std::vector<SessionTerminalEvent> stopping;
  const SessionTerminalHandler record = [&](const SessionTerminalEvent& e) { stopping.push_back(e); };
  EXPECT_EQ(connection.BeginTerminal(0, false, 0, record), kResultInvalidArgument);
  EXPECT_EQ(connection.BeginTerminal(kTerminalTimingLimit, false, 10, record), kResultOk);
  EXPECT_EQ(connection.BeginTerminal(kTerminalSenderClosed, false, 0, record), kResultAlreadyExists);
  EXPECT_EQ(connection.RequestStop(kTerminalSenderClosed, false, 0, record), kResultOk);
  EXPECT_EQ(connection.RequestStop(kTerminalSenderClosed, false, 0, record), kResultAlreadyExists);
  ASSERT_EQ(stopping.size(), 1u);
  EXPECT_EQ(stopping[0].reason, kTerminalTimingLimit);
  EXPECT_EQ(stopping[0].code, 10);
  const auto snapshot = connection.Snapshot();
  EXPECT_EQ(snapshot.state, kConnectionFailed);
  EXPECT_EQ(snapshot.terminalReason, kTerminalTimingLimit);
  EXPECT_TRUE(snapshot.terminalCompleted);
  EXPECT_EQ(connection.ReportAudioFormat(8, {}), kResultCanceled) << "a terminal connection";
}

TEST(SessionConnectionRuntimeTest, MediaNeedsAnActiveConnectionAndAThrowingStopHandlerCounts) {
  SessionConnectionRuntime connection(Facts());
  EXPECT_EQ(connection.ReportVideoCodec(1, {}), kResultBadState);
  connection.RequestAdmission(1, 0, [&](const AdmissionRequest&) {
    connection.ResolveAdmission(Decision(kAdmissionAdmitted));
  });
  EXPECT_EQ(connection.ReportVideoCodec(1, {}), kResultBadState) << "admitted, not yet active";
  connection.MarkActive();
  EXPECT_EQ(connection.ReportVideoCodec(1, {}), kResultOk);
  EXPECT_EQ(connection.RequestStop(kTerminalHostDisconnect, false, 0,
                                   [](const SessionTerminalEvent&) { throw 1; }),
            kResultIoError);
  EXPECT_EQ(connection.Snapshot().callbackFailures, 1u);
  EXPECT_EQ(connection.Snapshot().state, kConnectionEnded);
}

}  // namespace
}  // namespace zephcastlane::ios_airplay
