// RTMP operations, the RTMP log sink and RTMP event translation
// through the public header, with a fake RTMP runtime put into the service by the test hook.

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "fake_runtimes.h"
#include "test_host.h"
#include "zephcc/zephcc.h"

namespace zephcc::testing {
namespace {

using zephcastlane::rtmp::RtmpSessionRuntimeEvent;

class RtmpTranslation : public ::testing::Test {
 protected:
  void SetUp() override {
    rtmp_ = InstallRtmp(service_);
    ASSERT_NE(rtmp_, nullptr);
    rtmp_->status.state = zephcastlane::rtmp::kRtmpHostRunning;
    rtmp_->status.boundPort = 1935;
    zephcc_rtmp_service_config_t config{};
    config.size = sizeof(config);
    ASSERT_EQ(zephcc_service_rtmp_start(service_, &config), ZEPHCC_RESULT_OK);
    ASSERT_TRUE(static_cast<bool>(rtmp_->events));
  }

  RecordedEvent Translate(const RtmpSessionRuntimeEvent& event) {
    const size_t before = service_.log().Count();
    rtmp_->Emit(event);
    EXPECT_EQ(service_.log().Count(), before + 1);
    return service_.log().Last();
  }

  ServiceHandle service_;
  FakeRtmpRuntime* rtmp_ = nullptr;
};

RtmpSessionRuntimeEvent SessionEvent(uint32_t kind) {
  RtmpSessionRuntimeEvent event;
  event.kind = kind;
  event.hostGeneration = 3;
  event.sessionId = "rtmp-session-3-7";
  event.publishCode = "123456";
  event.sessionGeneration = 7;
  event.currentCode = "654321";
  event.codesIssued = 9;
  event.maxSessions = 16;
  event.activeSessions = 1;
  event.mediaKey = "live/123456";
  return event;
}

TEST_F(RtmpTranslation, KindTable) {
  struct Case {
    uint32_t kind;
    uint32_t step;  // sessionState
    uint32_t type;
    uint32_t fact_kind;
    uint32_t previous_state;
    uint32_t state;
    uint8_t session_open;
    uint8_t ended;
    uint8_t host_active;
  };
  const Case cases[] = {
      {0, 0, 0, 1, 0, 0, 0, 0, 1},  {2, 0, 0, 5, 0, 0, 0, 0, 1},  {3, 0, 0, 6, 0, 0, 0, 0, 1},
      {4, 0, 0, 7, 0, 0, 0, 0, 1},  // reject reason 3 below: no failure
      {5, 0, 2, 3, 0, 3, 1, 0, 1},  {5, 1, 2, 3, 3, 6, 1, 0, 1},  {6, 2, 2, 4, 6, 7, 1, 0, 1},
      {7, 0, 5, 10, 0, 0, 1, 0, 1}, {8, 3, 2, 0, 7, 8, 1, 0, 1},  {8, 4, 2, 0, 8, 9, 0, 0, 1},
      {8, 5, 2, 0, 9, 10, 0, 0, 1}, {8, 6, 2, 0, 11, 11, 1, 0, 1}, {9, 0, 2, 8, 3, 10, 0, 1, 1},
      {9, 5, 2, 8, 10, 10, 0, 1, 1}, {9, 9, 2, 8, 11, 10, 0, 1, 1}, {10, 0, 0, 2, 0, 0, 0, 0, 0},
      {11, 0, 0, 0, 0, 0, 0, 0, 1}, {42, 0, 0, 0, 0, 0, 0, 0, 1},
  };
  for (const Case& c : cases) {
    RtmpSessionRuntimeEvent runtime_event = SessionEvent(c.kind);
    runtime_event.sessionState = c.step;
    runtime_event.rejectReason = 3;
    const RecordedEvent event = Translate(runtime_event);
    const std::string label = "kind " + std::to_string(c.kind) + " step " + std::to_string(c.step);
    EXPECT_EQ(event.raw.size, 1336u) << label;
    EXPECT_EQ(event.raw.route, 8u) << label;
    EXPECT_EQ(event.raw.type, c.type) << label;
    EXPECT_EQ(event.raw.previous_state, c.previous_state) << label;
    EXPECT_EQ(event.raw.state, c.state) << label;
    EXPECT_EQ(event.session_key, "rtmp-session-3-7") << label;
    EXPECT_EQ(event.peer_key, "123456") << label;
    const zephcc_rtmp_event_facts_t& facts = event.raw.rtmp;
    EXPECT_EQ(facts.size, 176u) << label;
    EXPECT_EQ(facts.fact_kind, c.fact_kind) << label;
    EXPECT_EQ(facts.session_open, c.session_open) << label;
    EXPECT_EQ(facts.ended, c.ended) << label;
    EXPECT_EQ(facts.host_active, c.host_active) << label;
    EXPECT_EQ(facts.bound_port, c.kind == 0 ? 1935u : 0u) << label;
    EXPECT_EQ(facts.service_generation, 3u) << label;
    EXPECT_EQ(facts.session_generation, 7u) << label;
    EXPECT_EQ(facts.code_revision, 9u) << label;
    EXPECT_EQ(facts.number_a, 16u) << label;
    EXPECT_EQ(facts.number_b, 1u) << label;
    EXPECT_EQ(event.rtmp_schema, "rtmp") << label;
    EXPECT_EQ(event.rtmp_application, "live") << label;
    EXPECT_EQ(event.rtmp_code_text, "654321") << label;
    EXPECT_EQ(event.rtmp_peer_text, "123456") << label;
    EXPECT_EQ(event.rtmp_extra_text, "live/123456") << label;
    EXPECT_EQ(facts.rtmp_error, 0u) << label;
    EXPECT_EQ(event.raw.error.code, 0u) << label;
    EXPECT_EQ(event.raw.error.domain, 8u) << label;
    EXPECT_EQ(event.raw.error.stage, c.kind == 4 ? 3u : 0u) << label;
    EXPECT_EQ(event.raw.error.category, c.kind == 4 ? 5u : 0u) << label;
    EXPECT_EQ(event.message, "RTMP operation completed") << label;
    EXPECT_TRUE(event.detail_null) << label;
    if (c.kind != 7) {
      EXPECT_EQ(facts.packet.size, 0u) << label;
    }
  }
}

TEST_F(RtmpTranslation, CodeStateAndCloseReasonTables) {
  const std::pair<uint32_t, uint32_t> code_states[] = {{0, 1}, {1, 2}, {2, 3}, {3, 4}, {4, 0}, {9, 0}};
  for (const auto& [sub_state, expected] : code_states) {
    RtmpSessionRuntimeEvent event = SessionEvent(2);
    event.codeState = sub_state;
    EXPECT_EQ(Translate(event).raw.rtmp.code_state, expected) << sub_state;
  }
  RtmpSessionRuntimeEvent stopped = SessionEvent(10);
  stopped.codeState = 0;
  EXPECT_EQ(Translate(stopped).raw.rtmp.code_state, 4u) << "always 4 for kind 10";

  const std::pair<uint32_t, uint32_t> reasons[] = {{0, 1}, {1, 2}, {2, 3}, {3, 4}, {4, 2},
                                                   {5, 5}, {6, 6}, {7, 7}, {8, 0}, {100, 0}};
  for (const auto& [reason, expected] : reasons) {
    RtmpSessionRuntimeEvent event = SessionEvent(9);
    event.closeReason = reason;
    const RecordedEvent recorded = Translate(event);
    EXPECT_EQ(recorded.raw.rtmp.close_reason, expected) << reason;
    EXPECT_EQ(recorded.raw.rtmp.session_flag, reason != 0 && reason != 7 ? 1u : 0u) << reason;
  }
  RtmpSessionRuntimeEvent other = SessionEvent(8);
  other.closeReason = 3;
  EXPECT_EQ(Translate(other).raw.rtmp.close_reason, 0u) << "only kind 9 maps the close reason";
}

TEST_F(RtmpTranslation, ErrorTableAlsoWritesTheLastError) {
  struct Case {
    uint32_t kind;
    uint32_t code_state;
    uint32_t reject_reason;
    uint32_t close_reason;
    int32_t result;
    uint32_t type;
    uint32_t code;
    uint32_t stage;
    uint32_t category;
    uint8_t retryable;
    uint8_t terminal;
    uint32_t rtmp_error;
    const char* message;
  };
  const Case cases[] = {
      {1, 2, 1, 0, 0, 4, 100, 3, 3, 0, 1, 4, "RTMP one-time code generation failed"},
      {1, 2, 1, 0, 5, 4, 5, 3, 3, 0, 1, 4, "RTMP one-time code generation failed"},
      {1, 3, 1, 0, 3, 4, 3, 2, 2, 0, 1, 13, "RTMP receive is unsupported on this platform"},
      {1, 5, 1, 0, 0, 4, 100, 1, 2, 1, 1, 3, "RTMP listener did not report a valid bound port"},
      {1, 0, 1, 0, 9, 4, 9, 1, 2, 1, 1, 2, "RTMP service start failed"},
      {3, 2, 1, 0, 0, 0, 100, 3, 3, 1, 0, 4, "RTMP one-time code rotation failed"},
      {4, 0, 0, 0, 10, 4, 10, 3, 5, 0, 0, 6, "RTMP publisher code or stream identity was rejected"},
      {4, 0, 1, 0, 10, 4, 10, 3, 5, 0, 0, 6, "RTMP publisher code or stream identity was rejected"},
      {4, 0, 2, 0, 10, 4, 10, 3, 5, 0, 0, 6, "RTMP publisher code or stream identity was rejected"},
      {4, 0, 4, 0, 10, 4, 10, 3, 5, 0, 0, 6, "RTMP publisher code or stream identity was rejected"},
      {4, 0, 5, 0, 10, 4, 9, 3, 6, 0, 0, 11, "RTMP admission is not available"},
      {9, 0, 1, 6, 6, 2, 4, 5, 2, 0, 1, 10, "RTMP active close timed out"},
      {9, 0, 1, 5, 0, 2, 5, 5, 2, 0, 1, 9, "RTMP active close request failed"},
      {9, 0, 1, 5, 4, 2, 4, 5, 2, 0, 1, 9, "RTMP active close request failed"},
  };
  for (const Case& c : cases) {
    RtmpSessionRuntimeEvent runtime_event = SessionEvent(c.kind);
    runtime_event.codeState = c.code_state;
    runtime_event.rejectReason = c.reject_reason;
    runtime_event.closeReason = c.close_reason;
    runtime_event.result = c.result;
    service_.ResetLastResult();
    const RecordedEvent event = Translate(runtime_event);
    const std::string label = std::string(c.message) + " kind " + std::to_string(c.kind);
    EXPECT_EQ(event.raw.type, c.type) << label;
    EXPECT_EQ(event.raw.error.code, c.code) << label;
    EXPECT_EQ(event.raw.error.detail_code, 0u) << label;
    EXPECT_EQ(event.raw.error.domain, 8u) << label;
    EXPECT_EQ(event.raw.error.stage, c.stage) << label;
    EXPECT_EQ(event.raw.error.category, c.category) << label;
    EXPECT_EQ(event.raw.error.retryable, c.retryable) << label;
    EXPECT_EQ(event.raw.error.terminal, c.terminal) << label;
    EXPECT_EQ(event.message, c.message) << label;
    EXPECT_TRUE(event.detail_null) << label << ": the event's own result part has no detail";
    EXPECT_EQ(event.raw.rtmp.rtmp_error, c.rtmp_error) << label;

    EXPECT_EQ(service_.LastResult(), static_cast<zephcc_result_e>(c.code)) << label;
    const zephcc_error_info_t error = service_.LastError();
    EXPECT_EQ(error.code, c.code) << label;
    EXPECT_EQ(error.domain, 8u) << label;
    EXPECT_EQ(error.stage, c.stage) << label;
    EXPECT_EQ(error.category, c.category) << label;
    EXPECT_EQ(error.retryable, c.retryable) << label;
    EXPECT_EQ(error.terminal, c.terminal) << label;
    EXPECT_STREQ(error.message, c.message) << label;
    EXPECT_STREQ(error.detail, c.message) << label;
  }
}

TEST_F(RtmpTranslation, EventsWithoutFailureLeaveTheLastErrorAlone) {
  service_.ResetLastResult();
  zephcc_provider_result_t answer{};
  answer.size = sizeof(answer);
  answer.request_kind = 12;
  answer.request_id = 5;
  zephcc_service_submit_provider_result(service_, &answer);  // records 8
  RtmpSessionRuntimeEvent event = SessionEvent(4);
  event.rejectReason = 6;
  EXPECT_EQ(Translate(event).raw.type, 0u);
  EXPECT_EQ(service_.LastResult(), ZEPHCC_RESULT_NOT_FOUND);
}

TEST_F(RtmpTranslation, MediaPacket) {
  RtmpSessionRuntimeEvent event = SessionEvent(7);
  event.packet.mediaKind = 1;
  event.packet.codec = 3;
  event.packet.codecName = "AAC";
  event.packet.data = {1, 2, 3, 4, 5};
  event.packet.prefixSize = 2;
  event.packet.dts = 1000;
  event.packet.pts = 1040;
  event.packet.flags = 3;
  const RecordedEvent recorded = Translate(event);
  EXPECT_EQ(recorded.raw.type, 5u);
  const zephcc_rtmp_media_packet_t& packet = recorded.raw.rtmp.packet;
  EXPECT_EQ(packet.size, 72u);
  EXPECT_EQ(packet.is_audio, 1u);
  EXPECT_EQ(packet.codec, 3u);
  EXPECT_EQ(recorded.rtmp_payload_text, "AAC");
  EXPECT_EQ(recorded.rtmp_data, (std::vector<uint8_t>{1, 2, 3, 4, 5}));
  EXPECT_EQ(packet.data_size, 5u);
  EXPECT_EQ(packet.number1, 2u);
  EXPECT_EQ(packet.number2, 1000u);
  EXPECT_EQ(packet.number3, 1040u);
  EXPECT_EQ(packet.last_number, 3u);
  const auto* bytes = reinterpret_cast<const unsigned char*>(&recorded.raw);
  uint32_t size_at_1248 = 0;
  std::memcpy(&size_at_1248, bytes + 1248, 4);
  EXPECT_EQ(size_at_1248, 72u);

  const std::pair<int32_t, uint32_t> codecs[] = {{1, 1}, {11, 11}, {12, 0}, {-1, 0}, {0, 0}};
  for (const auto& [codec, expected] : codecs) {
    event.packet.codec = codec;
    event.packet.mediaKind = 0;
    event.packet.data.clear();
    event.packet.codecName.clear();
    const RecordedEvent video = Translate(event);
    EXPECT_EQ(video.raw.rtmp.packet.codec, expected) << codec;
    EXPECT_EQ(video.raw.rtmp.packet.is_audio, 0u);
    EXPECT_EQ(video.raw.rtmp.packet.data, nullptr);
    EXPECT_EQ(video.raw.rtmp.packet.payload_text, nullptr);
  }
  EXPECT_EQ(rtmp_->snapshots, 0) << "kind 7 never asks for the snapshot";
}

TEST_F(RtmpTranslation, NumbersAreClampedTo32Bits) {
  const std::pair<uint64_t, uint32_t> numbers[] = {
      {0, 0}, {4294967294ull, 4294967294u}, {4294967295ull, 4294967295u},
      {4294967296ull, 4294967295u}, {~0ull, 4294967295u}};
  for (const auto& [number, expected] : numbers) {
    RtmpSessionRuntimeEvent event = SessionEvent(2);
    event.maxSessions = number;
    event.activeSessions = number;
    const RecordedEvent recorded = Translate(event);
    EXPECT_EQ(recorded.raw.rtmp.number_a, expected) << number;
    EXPECT_EQ(recorded.raw.rtmp.number_b, expected) << number;
  }
}

TEST_F(RtmpTranslation, SessionFlagComesFromTheSnapshot) {
  zephcastlane::rtmp::RtmpSessionSnapshotEntry entry;
  entry.sessionId = "rtmp-session-3-7";
  entry.sessionGeneration = 7;
  entry.closing = true;
  rtmp_->snapshot.sessions.push_back(entry);
  EXPECT_EQ(Translate(SessionEvent(8)).raw.rtmp.session_flag, 1u);
  RtmpSessionRuntimeEvent stale = SessionEvent(8);
  stale.sessionGeneration = 6;
  EXPECT_EQ(Translate(stale).raw.rtmp.session_flag, 0u) << "another generation";
  RtmpSessionRuntimeEvent no_key = SessionEvent(2);
  no_key.sessionId.clear();
  const int snapshots = rtmp_->snapshots;
  const RecordedEvent recorded = Translate(no_key);
  EXPECT_EQ(recorded.raw.rtmp.session_flag, 0u);
  EXPECT_TRUE(recorded.session_key_null);
  EXPECT_EQ(rtmp_->snapshots, snapshots) << "no stream key, no snapshot";
}

TEST_F(RtmpTranslation, HostStatusDrivesActiveAndPort) {
  const std::pair<uint32_t, uint8_t> states[] = {{0, 0}, {1, 1}, {2, 1}, {3, 1}, {4, 0}, {6, 0}};
  for (const auto& [state, active] : states) {
    rtmp_->status.state = state;
    rtmp_->status.boundPort = -5;
    const RecordedEvent ready = Translate(SessionEvent(0));
    EXPECT_EQ(ready.raw.rtmp.host_active, active) << state;
    EXPECT_EQ(ready.raw.rtmp.bound_port, 0u) << "a port that is not positive gives 0";
  }
}

TEST_F(RtmpTranslation, EventsAreNumberedAndTimed) {
  const RecordedEvent first = Translate(SessionEvent(2));
  const RecordedEvent second = Translate(SessionEvent(2));
  EXPECT_EQ(second.raw.sequence, first.raw.sequence + 1);
  EXPECT_NE(first.raw.timestamp_ms, 0u);
  EXPECT_GE(second.raw.timestamp_ms, first.raw.timestamp_ms);
}

// --- RTMP operations ---------------------------------------------------------------------------

TEST(RtmpOperations, StartPassesTheConfigAndAnEmptyMediaCallback) {
  ServiceHandle service;
  FakeRtmpRuntime* rtmp = InstallRtmp(service);
  zephcc_rtmp_service_config_t config{};
  config.size = 16;
  config.max_sessions = 4;
  config.close_timeout_ms = 2500;
  config.mode = 1;  // not read at 16 bytes
  config.log = [](zephcc_log_level_e, const char*, void*) {};
  ASSERT_EQ(zephcc_service_rtmp_start(service, &config), ZEPHCC_RESULT_OK);
  EXPECT_EQ(rtmp->config.maxSessions, 4u);
  EXPECT_EQ(rtmp->config.closeTimeoutMs, 2500);
  EXPECT_EQ(rtmp->config.mediaMode, 0u);
  EXPECT_FALSE(rtmp->media_callback_set);
  EXPECT_FALSE(static_cast<bool>(rtmp->log)) << "no log function read at 16 bytes";
  config.size = 20;
  ASSERT_EQ(zephcc_service_rtmp_start(service, &config), ZEPHCC_RESULT_OK);
  EXPECT_EQ(rtmp->config.mediaMode, 1u);
}

struct LogLines {
  std::vector<std::pair<uint32_t, std::string>> lines;
  void* user_data = nullptr;
  static void Log(zephcc_log_level_e level, const char* text, void* user_data) {
    auto* self = static_cast<LogLines*>(user_data);
    self->lines.emplace_back(level, text);
    self->user_data = user_data;
  }
};

TEST(RtmpOperations, LogSinkForwardsToTheHostsFunction) {
  ServiceHandle service;
  FakeRtmpRuntime* rtmp = InstallRtmp(service);
  LogLines lines;
  zephcc_rtmp_service_config_t config{};
  config.size = 40;
  config.log = &LogLines::Log;
  config.log_user_data = &lines;
  ASSERT_EQ(zephcc_service_rtmp_start(service, &config), ZEPHCC_RESULT_OK);
  ASSERT_TRUE(static_cast<bool>(rtmp->log));
  rtmp->log(ZEPHCC_LOG_WARNING, "runtime.stop end result=0");
  ASSERT_EQ(lines.lines.size(), 1u);
  EXPECT_EQ(lines.lines[0].first, 2u);
  EXPECT_EQ(lines.lines[0].second, "runtime.stop end result=0");
  EXPECT_EQ(lines.user_data, &lines);

  config.size = 32;  // log function read, its user data not
  ASSERT_EQ(zephcc_service_rtmp_restart(service, &config), ZEPHCC_RESULT_OK);
  ASSERT_TRUE(static_cast<bool>(rtmp->log));
  config.log = nullptr;
  ASSERT_EQ(zephcc_service_rtmp_restart(service, &config), ZEPHCC_RESULT_OK);
  EXPECT_FALSE(static_cast<bool>(rtmp->log)) << "without a host log function lines are dropped";
}

TEST(RtmpOperations, StartRestartAndStopErrors) {
  struct Case {
    const char* name;
    bool restart;
    zephcc_result_e runtime_result;
    uint32_t stage;
    uint32_t category;
    uint8_t retryable;
    const char* message;
  };
  const Case cases[] = {
      {"start unsupported", false, ZEPHCC_RESULT_UNSUPPORTED, 2, 2, 0,
       "RTMP receive is unsupported on this platform"},
      {"start failure", false, ZEPHCC_RESULT_IO_ERROR, 1, 6, 1, "RTMP service start request failed"},
      {"restart unsupported", true, ZEPHCC_RESULT_UNSUPPORTED, 2, 6, 0,
       "RTMP receive is unsupported on this platform"},
      {"restart failure", true, ZEPHCC_RESULT_BAD_STATE, 1, 6, 1, "RTMP service restart request failed"},
  };
  for (const Case& c : cases) {
    ServiceHandle service;
    FakeRtmpRuntime* rtmp = InstallRtmp(service);
    rtmp->start_result = c.runtime_result;
    zephcc_rtmp_service_config_t config{};
    config.size = sizeof(config);
    const zephcc_result_e result = c.restart ? zephcc_service_rtmp_restart(service, &config)
                                             : zephcc_service_rtmp_start(service, &config);
    EXPECT_EQ(result, c.runtime_result) << c.name;
    const zephcc_error_info_t error = service.LastError();
    EXPECT_EQ(error.code, static_cast<uint32_t>(c.runtime_result)) << c.name;
    EXPECT_EQ(error.domain, 8u) << c.name;
    EXPECT_EQ(error.stage, c.stage) << c.name;
    EXPECT_EQ(error.category, c.category) << c.name;
    EXPECT_EQ(error.retryable, c.retryable) << c.name;
    EXPECT_STREQ(error.message, c.message) << c.name;
    EXPECT_STREQ(error.detail, c.message) << c.name;
  }
  ServiceHandle service;
  FakeRtmpRuntime* rtmp = InstallRtmp(service);
  rtmp->stop_result = ZEPHCC_RESULT_TIMEOUT;
  EXPECT_EQ(zephcc_service_rtmp_stop(service), ZEPHCC_RESULT_TIMEOUT);
  const zephcc_error_info_t error = service.LastError();
  EXPECT_EQ(error.stage, 7u);
  EXPECT_EQ(error.category, 2u);
  EXPECT_EQ(error.retryable, 1u);
  EXPECT_STREQ(error.message, "RTMP service cleanup failed");
  rtmp->stop_result = ZEPHCC_RESULT_OK;
  EXPECT_EQ(zephcc_service_rtmp_stop(service), ZEPHCC_RESULT_OK);
  EXPECT_STREQ(service.LastError().message, "ok");
}

TEST(RtmpOperations, StartOnAServiceThatIsNotStarted) {
  ServiceHandle service(false);
  InstallRtmp(service);
  zephcc_rtmp_service_config_t config{};
  config.size = sizeof(config);
  EXPECT_EQ(zephcc_service_rtmp_start(service, &config), ZEPHCC_RESULT_NOT_INITIALIZED);
  zephcc_error_info_t error = service.LastError();
  EXPECT_EQ(error.domain, 8u);
  EXPECT_EQ(error.stage, 1u);
  EXPECT_EQ(error.category, 1u);
  EXPECT_STREQ(error.message, "RTMP core service is not started");
  EXPECT_EQ(zephcc_service_rtmp_restart(service, &config), ZEPHCC_RESULT_NOT_INITIALIZED);
  error = service.LastError();
  EXPECT_EQ(error.domain, 0u) << "restart records plain 2";
  EXPECT_STREQ(error.message, "not initialized");
}

TEST(RtmpOperations, CloseSessionTable) {
  struct Case {
    const char* name;
    bool started;
    uint32_t host_state;
    const char* key;
    uint64_t generation;
    uint32_t reason;
    uint32_t runtime_result;
    zephcc_result_e result;
    uint32_t category;
    const char* message;
  };
  const Case cases[] = {
      {"not started", false, 2, "k", 1, 1, 0, ZEPHCC_RESULT_NOT_INITIALIZED, 1,
       "RTMP core service is not started"},
      {"empty key", true, 2, "", 1, 1, 0, ZEPHCC_RESULT_INVALID_ARGUMENT, 1,
       "RTMP close request is invalid"},
      {"null key", true, 2, nullptr, 1, 1, 0, ZEPHCC_RESULT_INVALID_ARGUMENT, 1,
       "RTMP close request is invalid"},
      {"generation 0", true, 2, "k", 0, 1, 0, ZEPHCC_RESULT_INVALID_ARGUMENT, 1,
       "RTMP close request is invalid"},
      {"reason 0", true, 2, "k", 1, 0, 0, ZEPHCC_RESULT_INVALID_ARGUMENT, 1,
       "RTMP close request is invalid"},
      {"reason 4", true, 2, "k", 1, 4, 0, ZEPHCC_RESULT_INVALID_ARGUMENT, 1,
       "RTMP close request is invalid"},
      {"host not running", true, 1, "k", 1, 1, 0, ZEPHCC_RESULT_BAD_STATE, 6,
       "RTMP runtime is not ready for session close"},
      {"closed", true, 2, "k", 1, 3, 0, ZEPHCC_RESULT_OK, 0, "ok"},
      {"not found", true, 2, "k", 1, 1, 1, ZEPHCC_RESULT_NOT_FOUND, 4, "RTMP session was not found"},
      {"stale", true, 2, "k", 1, 1, 2, ZEPHCC_RESULT_BAD_STATE, 4, "RTMP session generation is stale"},
      {"unknown", true, 2, "k", 1, 1, 7, ZEPHCC_RESULT_INTERNAL_ERROR, 6, "RTMP close result is unknown"},
  };
  for (const Case& c : cases) {
    ServiceHandle service(c.started);
    FakeRtmpRuntime* rtmp = InstallRtmp(service);
    rtmp->status.state = c.host_state;
    rtmp->close_result = c.runtime_result;
    zephcc_rtmp_close_session_request_t request{};
    request.size = 28;
    request.stream_key = c.key;
    request.generation = c.generation;
    request.reason = c.reason;
    EXPECT_EQ(zephcc_service_rtmp_close_session(service, &request), c.result) << c.name;
    const zephcc_error_info_t error = service.LastError();
    EXPECT_EQ(error.code, static_cast<uint32_t>(c.result)) << c.name;
    EXPECT_STREQ(error.message, c.message) << c.name;
    if (c.result != ZEPHCC_RESULT_OK) {
      EXPECT_EQ(error.domain, 8u) << c.name;
      EXPECT_EQ(error.stage, 5u) << c.name;
      EXPECT_EQ(error.category, c.category) << c.name;
    }
    if (std::string(c.name) == "closed") {
      EXPECT_EQ(rtmp->closed_id, "k");
      EXPECT_EQ(rtmp->closed_generation, 1u);
      EXPECT_EQ(rtmp->closed_reason, 2u) << "reason minus 1";
    }
  }
}

TEST(RtmpOperations, ServiceStopStopsTheRtmpRuntime) {
  ServiceHandle service;
  FakeRtmpRuntime* rtmp = InstallRtmp(service);
  ASSERT_EQ(zephcc_service_stop(service), ZEPHCC_RESULT_OK);
  EXPECT_EQ(rtmp->stops, 1);
}

}  // namespace
}  // namespace zephcc::testing
