// The RTMP ingest runtime with the library's own media server and the real ffmpeg: refusals,
// the session limit, two publishers, a close by the host and a stop.

#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <fstream>
#include <functional>
#include <mutex>
#include <sstream>

#include "rtmp/rtmp_clip.h"
#include "rtmp/rtmp_ingest_runtime.h"
#include "rtmp/rtmp_session_runtime.h"
#include "rtmp/session_event_recorder.h"
#include "testsupport/loopback_services.h"

namespace {

using namespace std::chrono_literals;
using zephcastlane::rtmp::RtmpIngestRuntime;
using zephcastlane::rtmp::RtmpSessionRuntimeConfig;
using zephcastlane::rtmp::RtmpSessionRuntimeEvent;
namespace kinds = zephcastlane::rtmp;
using rtmp_test::Kind;
using rtmp_test::PacketOf;
using rtmp_test::Recorder;
using rtmp_test::SessionState;

std::string ReadFile(const std::filesystem::path& path) {
  std::ifstream in(path);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

class RtmpIngestRuntimeTest : public ::testing::Test {
 protected:
  void Start(uint64_t maxSessions = 0) {
    RtmpSessionRuntimeConfig config;
    config.maxSessions = maxSessions;
    ASSERT_EQ(runtime_.StartAsync(config, recorder_.Callback(), {}, {}), ZEPHCC_RESULT_OK);
    auto ready = recorder_.WaitFor(Kind(kinds::kServiceReady));
    ASSERT_TRUE(ready.has_value());
    code_ = ready->currentCode;
    port_ = runtime_.GetHostStatus().boundPort;
    ASSERT_GT(port_, 0);
  }
  // The code current after the `count`-th code was issued (1: the first one).
  std::string CodeIssued(size_t count) {
    auto issued = recorder_.WaitFor(Kind(kinds::kCodeIssued), count);
    return issued ? issued->currentCode : std::string();
  }
  std::string Log(const std::string& name) { return (folder_.path() / name).string(); }

  zeph::testing::TemporaryFolder folder_;
  Recorder recorder_;
  RtmpIngestRuntime runtime_;
  std::string code_;
  int port_ = 0;
};

TEST_F(RtmpIngestRuntimeTest, WrongAndUsedCodesAreRefusedAndTheirKeysBlocked) {
  Start();
  const std::string wrong = code_ == "tp0000" ? "tp0001" : "tp0000";
  // Paced, so the publisher is still sending when the refusal drops it.
  auto guess = rtmp_test::Publish(port_, wrong, true, Log("guess.log"));
  ASSERT_TRUE(guess.has_value());
  EXPECT_NE(guess->waitForExit(20s).value_or(0), 0) << "a refused publisher fails";
  auto rejected = recorder_.WaitFor(Kind(kinds::kPublishRejected));
  ASSERT_TRUE(rejected.has_value());
  EXPECT_EQ(rejected->rejectReason, 1u);
  EXPECT_EQ(rejected->result, ZEPHCC_RESULT_ACCESS_DENIED);
  EXPECT_EQ(rejected->streamKey, "rtmp://__defaultVhost__/live/" + wrong);

  // The key is blocked now: the media server refuses it before any session bookkeeping.
  auto again = rtmp_test::Publish(port_, wrong, false, Log("again.log"));
  ASSERT_TRUE(again.has_value());
  EXPECT_NE(again->waitForExit(20s).value_or(0), 0);
  EXPECT_NE(ReadFile(Log("again.log")).find("This RTMP stream is blocked"), std::string::npos)
      << ReadFile(Log("again.log"));
  EXPECT_EQ(recorder_.Count(Kind(kinds::kPublishRejected)), 1u);

  auto right = rtmp_test::Publish(port_, code_, false, Log("right.log"));
  ASSERT_TRUE(right.has_value());
  EXPECT_EQ(right->waitForExit(20s), 0) << ReadFile(Log("right.log"));
  ASSERT_TRUE(recorder_.WaitFor(Kind(kinds::kSessionClosed)).has_value());

  auto used = rtmp_test::Publish(port_, code_, true, Log("used.log"));
  ASSERT_TRUE(used.has_value());
  EXPECT_NE(used->waitForExit(20s).value_or(0), 0);
  auto second = recorder_.WaitFor(Kind(kinds::kPublishRejected), 2);
  ASSERT_TRUE(second.has_value());
  EXPECT_EQ(second->rejectReason, 2u) << "a used code";
}

TEST_F(RtmpIngestRuntimeTest, SessionLimitOneRefusesTheNextPublisherUntilTheFirstEnds) {
  Start(1);
  auto first = rtmp_test::Publish(port_, code_, true, Log("first.log"));
  ASSERT_TRUE(first.has_value());
  auto admitted = recorder_.WaitFor(Kind(kinds::kSessionAdmitted));
  ASSERT_TRUE(admitted.has_value());
  auto unavailable = recorder_.WaitFor(Kind(kinds::kCodeUnavailable));
  ASSERT_TRUE(unavailable.has_value());
  EXPECT_EQ(unavailable->codeState, 1u) << "the session limit";

  auto second = rtmp_test::Publish(port_, "tp1234", true, Log("second.log"));
  ASSERT_TRUE(second.has_value());
  EXPECT_NE(second->waitForExit(20s).value_or(0), 0);
  auto rejected = recorder_.WaitFor(Kind(kinds::kPublishRejected));
  ASSERT_TRUE(rejected.has_value());
  EXPECT_EQ(rejected->rejectReason, 3u);

  first->stop();
  auto closed = recorder_.WaitFor(Kind(kinds::kSessionClosed));
  ASSERT_TRUE(closed.has_value());
  EXPECT_EQ(closed->closeReason, 0u);
  EXPECT_FALSE(CodeIssued(1).empty()) << "the freed slot yields a new code";
}

TEST_F(RtmpIngestRuntimeTest, KillingOnePublisherEndsOnlyItsSessionAndStopClosesTheOther) {
  Start();
  auto first = rtmp_test::Publish(port_, code_, true, Log("first.log"));
  ASSERT_TRUE(first.has_value());
  const std::string secondCode = CodeIssued(1);
  ASSERT_FALSE(secondCode.empty());
  auto second = rtmp_test::Publish(port_, secondCode, true, Log("second.log"));
  ASSERT_TRUE(second.has_value());
  auto a = recorder_.WaitFor(Kind(kinds::kSessionAdmitted), 1);
  auto b = recorder_.WaitFor(Kind(kinds::kSessionAdmitted), 2);
  ASSERT_TRUE(a && b);
  ASSERT_TRUE(recorder_.WaitFor(PacketOf(a->sessionId)).has_value());
  ASSERT_TRUE(recorder_.WaitFor(PacketOf(b->sessionId)).has_value());

  first->stop(0ms);  // killed mid-stream
  auto closed = recorder_.WaitFor(Kind(kinds::kSessionClosed));
  ASSERT_TRUE(closed.has_value());
  EXPECT_EQ(closed->sessionId, a->sessionId);
  EXPECT_EQ(closed->closeReason, 0u);
  const size_t before = recorder_.Count(PacketOf(b->sessionId));
  EXPECT_TRUE(recorder_.WaitFor(PacketOf(b->sessionId), before + 10).has_value()) << "the other keeps streaming";
  EXPECT_EQ(recorder_.Count(Kind(kinds::kSessionClosed)), 1u);

  ASSERT_EQ(runtime_.Stop(), ZEPHCC_RESULT_OK);
  const auto events = recorder_.Events();
  std::vector<uint32_t> tail;
  for (auto it = events.rbegin(); it != events.rend() && tail.size() < 4; ++it) {
    if (it->kind != kinds::kMediaPacket) tail.insert(tail.begin(), it->kind);
  }
  const std::vector<uint32_t> expected = {kinds::kCodeUnavailable, kinds::kSessionClosed, kinds::kSessionStateChanged,
                                          kinds::kServiceStopped};
  EXPECT_EQ(tail, expected);
  auto stopClose = recorder_.WaitFor(Kind(kinds::kSessionClosed), 2);
  ASSERT_TRUE(stopClose.has_value());
  EXPECT_EQ(stopClose->sessionId, b->sessionId);
  EXPECT_EQ(stopClose->closeReason, 7u);
  EXPECT_EQ(stopClose->result, ZEPHCC_RESULT_CANCELED);
  EXPECT_NE(second->waitForExit(20s).value_or(0), 0) << "the stop ends the publisher";
}

TEST_F(RtmpIngestRuntimeTest, HostCloseEndsThePublisherWithTheRequestedReason) {
  Start();
  auto publisher = rtmp_test::Publish(port_, code_, true, Log("publisher.log"));
  ASSERT_TRUE(publisher.has_value());
  auto admitted = recorder_.WaitFor(Kind(kinds::kSessionAdmitted));
  ASSERT_TRUE(admitted.has_value());
  ASSERT_TRUE(recorder_.WaitFor(SessionState(admitted->sessionId, 3)).has_value());
  EXPECT_EQ(runtime_.CloseSession(admitted->sessionId, admitted->sessionGeneration, 1), 0u);
  EXPECT_EQ(runtime_.CloseSession(admitted->sessionId, admitted->sessionGeneration, 1), 0u) << "already closing";
  auto closed = recorder_.WaitFor(Kind(kinds::kSessionClosed));
  ASSERT_TRUE(closed.has_value());
  EXPECT_EQ(closed->closeReason, 2u) << "requested reason 1, plus one";
  EXPECT_EQ(closed->result, ZEPHCC_RESULT_OK);
  EXPECT_EQ(recorder_.Count(SessionState(admitted->sessionId, 4)), 1u);
  EXPECT_NE(publisher->waitForExit(20s).value_or(0), 0);
  EXPECT_EQ(runtime_.CloseSession(admitted->sessionId, admitted->sessionGeneration, 1), 0u) << "tombstone";
  EXPECT_EQ(runtime_.CloseSession(admitted->sessionId, admitted->sessionGeneration + 1, 1), 2u);
  EXPECT_EQ(runtime_.CloseSession("rtmp-session-9-9", 9, 1), 1u);
}

}  // namespace
