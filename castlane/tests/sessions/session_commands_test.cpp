// Commands, media packets and peer-to-peer messages: which runtime each route uses, the command
// channel checks and the error codes.

#include <cstring>

#include "tests/sessions/session_fixture.h"

namespace zephcc::testing {
namespace {

zephcc_raw_command_t Command(uint32_t kind, uint32_t size = sizeof(zephcc_raw_command_t),
                             const char* target = nullptr) {
  zephcc_raw_command_t command{};
  command.size = size;
  command.command_kind = kind;
  command.target_session_id = target;
  return command;
}

// Starts a wireless session and waits for its start report, so later events are the test's own.
zephcc_session_t* StartedWireless(ServiceHandle& service, zephcc_session_t* session) {
  const size_t before = service.log().Count();
  zephcc_session_start_options_t options = FullOptions();
  EXPECT_EQ(zephcc_session_start(session, &options), ZEPHCC_RESULT_OK);
  EXPECT_TRUE(WaitFor([&] { return service.log().Count() > before; }));
  return session;
}

TEST_F(SessionTest, RoutesNoSessionServesGiveThreeAndNotificationsNine) {
  for (const uint32_t route : {0u, 4u, 7u, 9u}) {
    zephcc_session_t* session = Create(route);
    zephcc_session_start_options_t options = FullOptions();
    zephcc_raw_command_t command = Command(1);
    zephcc_video_packet_t video{};
    video.size = sizeof(video);
    zephcc_audio_packet_t audio{};
    audio.size = sizeof(audio);
    zephcc_wireless_send_p2p_message_t message{};
    message.size = sizeof(message);
    message.message = "{}";
    zephcc_android_wired_device_t device{};
    device.size = sizeof(device);
    EXPECT_EQ(zephcc_session_start(session, &options), ZEPHCC_RESULT_UNSUPPORTED) << route;
    EXPECT_EQ(zephcc_session_stop(session), ZEPHCC_RESULT_UNSUPPORTED) << route;
    EXPECT_EQ(zephcc_session_cancel(session), ZEPHCC_RESULT_UNSUPPORTED) << route;
    EXPECT_EQ(zephcc_session_send_raw_command(session, &command), ZEPHCC_RESULT_UNSUPPORTED);
    EXPECT_EQ(zephcc_session_send_video_packet(session, &video), ZEPHCC_RESULT_UNSUPPORTED);
    EXPECT_EQ(zephcc_session_send_audio_packet(session, &audio), ZEPHCC_RESULT_UNSUPPORTED);
    EXPECT_EQ(zephcc_session_handle_wireless_send_p2p_message(session, &message),
              ZEPHCC_RESULT_UNSUPPORTED);
    EXPECT_EQ(zephcc_session_android_wired_aoa_device_connected(session, &device),
              ZEPHCC_RESULT_BAD_STATE);
    EXPECT_EQ(zephcc_session_android_wired_driver_install_finished(session, &device, 1),
              ZEPHCC_RESULT_BAD_STATE);
    EXPECT_EQ(service_.LastResult(), ZEPHCC_RESULT_BAD_STATE) << "recorded";
  }
}

TEST_F(SessionTest, AndroidAdbCommandNeedsAnOpenChannelAndReportsItsReceipt) {
  zephcc_session_t* session = Create(1);
  zephcc_raw_command_t command = Command(2);
  EXPECT_EQ(zephcc_session_send_raw_command(session, &command), ZEPHCC_RESULT_BAD_STATE);
  EXPECT_FALSE(calls_.Has("Submit(1,,device-1)"));

  adb_->channel_open = true;
  adb_->submit_result = ZEPHCC_RESULT_IO_ERROR;
  service_.log().Clear();
  IdentityTextLog identity(service_);
  EXPECT_EQ(zephcc_session_send_raw_command(session, &command), ZEPHCC_RESULT_IO_ERROR);
  EXPECT_TRUE(calls_.Has("Submit(1,,device-1)"));
  ASSERT_EQ(service_.log().Count(), 1u);
  const RecordedEvent result = service_.log().Last();
  EXPECT_EQ(result.raw.type, static_cast<uint32_t>(ZEPHCC_EVENT_COMMAND_RESULT));
  EXPECT_EQ(result.raw.route, 1u);
  EXPECT_EQ(result.peer_key, "device-1");
  EXPECT_EQ(result.raw.error.code, static_cast<uint32_t>(ZEPHCC_RESULT_IO_ERROR));
  EXPECT_EQ(result.raw.error.detail_code, 5u);
  EXPECT_EQ(result.raw.error.terminal, 1);
  EXPECT_EQ(result.raw.receipt.sequence, 42u);
  EXPECT_EQ(result.raw.route_identity.size, 224u);
  ASSERT_EQ(identity.All().size(), 1u);
  EXPECT_EQ(identity.All()[0][0], "device-1");
  EXPECT_EQ(identity.All()[0][1], "device-key-1") << "the device key stands in for the route's";
  EXPECT_EQ(service_.LastResult(), ZEPHCC_RESULT_IO_ERROR);
}

TEST_F(SessionTest, WirelessCommandTargetAndChannelRules) {
  struct Case {
    const char* name;
    uint32_t route;
    uint32_t kind;
    uint32_t size;
    const char* target;
    bool channel_open;
    zephcc_result_e expected;
    const char* sent_to;  // null: nothing submitted
  } cases[] = {
      {"short record ignores the target", 5, 1, 48, "other", true, ZEPHCC_RESULT_OK, "guid-1"},
      {"empty target goes to the session", 5, 1, 56, "", true, ZEPHCC_RESULT_OK, "guid-1"},
      {"target given", 5, 1, 56, "peer-2", true, ZEPHCC_RESULT_OK, "peer-2"},
      {"closed channel", 5, 1, 56, "peer-2", false, ZEPHCC_RESULT_BAD_STATE, nullptr},
      {"kind 3 on send still checks", 5, 3, 56, nullptr, false, ZEPHCC_RESULT_BAD_STATE, nullptr},
      {"kind 3 on receive is unchecked", 6, 3, 56, nullptr, false, ZEPHCC_RESULT_OK, "guid-1"},
      {"other kinds on receive check", 6, 2, 56, nullptr, false, ZEPHCC_RESULT_BAD_STATE, nullptr},
  };
  for (const Case& c : cases) {
    zephcc_session_t* session = StartedWireless(service_, Create(c.route, 3));
    wireless_->channel_open = c.channel_open;
    zephcc_raw_command_t command = Command(c.kind, c.size, c.target);
    service_.log().Clear();
    EXPECT_EQ(zephcc_session_send_raw_command(session, &command), c.expected) << c.name;
    if (c.sent_to == nullptr) {
      EXPECT_EQ(service_.log().Count(), 0u) << c.name;
      Destroy(session);
      continue;
    }
    EXPECT_EQ(calls_.Calls().back(), std::string("SendRawCommand(") + c.sent_to + ",device-1)")
        << c.name;
    ASSERT_EQ(service_.log().Count(), 1u) << c.name;
    EXPECT_EQ(service_.log().Last().session_key, c.sent_to) << c.name;
    EXPECT_EQ(service_.log().Last().raw.route, c.route) << c.name;
    Destroy(session);
  }
}

TEST_F(SessionTest, AndroidWiredCommandEventIsBuiltWhenTheRuntimeLeftNone) {
  zephcc_session_t* session = Create(2);
  InstallAndroidWired(session);
  zephcc_raw_command_t command = Command(1);
  service_.log().Clear();
  EXPECT_EQ(zephcc_session_send_raw_command(session, &command), ZEPHCC_RESULT_BAD_STATE);
  ASSERT_EQ(service_.log().Count(), 1u);
  EXPECT_EQ(service_.log().Last().raw.type, static_cast<uint32_t>(ZEPHCC_EVENT_COMMAND_RESULT));
  EXPECT_EQ(service_.log().Last().raw.route_identity.facts_kind, 225u);
}

TEST_F(SessionTest, PacketsGoOnlyThroughWirelessSend) {
  zephcc_video_packet_t video{};
  video.size = sizeof(video);
  zephcc_audio_packet_t audio{};
  audio.size = sizeof(audio);
  zephcc_session_t* send = StartedWireless(service_, Create(5, 3));
  EXPECT_EQ(zephcc_session_send_video_packet(send, &video), ZEPHCC_RESULT_TIMEOUT);
  EXPECT_TRUE(calls_.Has("SendVideoPacket(guid-1)"));
  EXPECT_EQ(zephcc_session_send_audio_packet(send, &audio), ZEPHCC_RESULT_OK);
  zephcc_session_t* receive = Create(6, 3);
  EXPECT_EQ(zephcc_session_send_video_packet(receive, &video), ZEPHCC_RESULT_UNSUPPORTED);
  EXPECT_EQ(zephcc_session_send_audio_packet(receive, &audio), ZEPHCC_RESULT_UNSUPPORTED);

  Context()->ReplaceWirelessSendRuntime(nullptr);
  wireless_ = nullptr;
  EXPECT_EQ(zephcc_session_send_video_packet(send, &video), ZEPHCC_RESULT_BAD_STATE);
}

TEST_F(SessionTest, PeerToPeerMessagesAreQueuedOnTheStartWorker) {
  zephcc_session_t* send = Create(5, 3);
  zephcc_wireless_send_p2p_message_t message{};
  message.size = sizeof(message);
  message.peer_source_code = "src";
  message.message = "";
  EXPECT_EQ(zephcc_session_handle_wireless_send_p2p_message(send, &message),
            ZEPHCC_RESULT_INVALID_ARGUMENT);
  EXPECT_EQ(service_.LastResult(), ZEPHCC_RESULT_INVALID_ARGUMENT);
  message.message = "{\"offer\":1}";
  EXPECT_EQ(zephcc_session_handle_wireless_send_p2p_message(send, &message), ZEPHCC_RESULT_OK);
  ASSERT_TRUE(WaitFor([&] { return calls_.Has("P2p(src,,{\"offer\":1})"); }));
  EXPECT_EQ(zephcc_session_handle_wireless_send_p2p_message(Create(6, 3), &message),
            ZEPHCC_RESULT_UNSUPPORTED);
}

}  // namespace
}  // namespace zephcc::testing
