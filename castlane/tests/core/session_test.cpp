// The session family as far as this layer goes: creation checks, the
// common entry rule, the route types sessions do not serve, and the iOS wired test hook.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "fake_runtimes.h"
#include "test_host.h"
#include "zephcc/zephcc.h"
#include "zephcc/zephcc_testing.h"

namespace zephcc::testing {
namespace {

zephcc_session_create_config_t CreateConfig(uint32_t route_type) {
  zephcc_session_create_config_t config{};
  config.size = sizeof(config);
  config.route_type = route_type;
  return config;
}

TEST(Session, CreateChecksInOrder) {
  ServiceHandle created(false);
  zephcc_session_create_config_t config = CreateConfig(3);
  zephcc_session_t* session = reinterpret_cast<zephcc_session_t*>(0x1);
  EXPECT_EQ(zephcc_session_create(created, &config, nullptr), ZEPHCC_RESULT_INVALID_ARGUMENT);
  EXPECT_EQ(zephcc_session_create(nullptr, &config, &session), ZEPHCC_RESULT_INVALID_ARGUMENT);
  EXPECT_EQ(session, nullptr) << "*out is set to null before the service is checked";
  session = reinterpret_cast<zephcc_session_t*>(0x1);
  EXPECT_EQ(zephcc_session_create(created, &config, &session), ZEPHCC_RESULT_NOT_INITIALIZED);
  EXPECT_EQ(session, nullptr);
  EXPECT_EQ(created.LastResult(), ZEPHCC_RESULT_NOT_INITIALIZED) << "recorded";

  ServiceHandle started;
  ASSERT_EQ(zephcc_session_create(started, &config, &session), ZEPHCC_RESULT_OK);
  ASSERT_NE(session, nullptr);
  EXPECT_EQ(started.LastResult(), ZEPHCC_RESULT_OK);
  zephcc_session_destroy(session);
  zephcc_session_destroy(nullptr);  // nothing happens
}

TEST(Session, RouteTypesThatNoSessionServesAnswerThree) {
  for (const uint32_t route : {0u, 4u, 7u, 8u, 99u}) {
    ServiceHandle service;
    zephcc_session_create_config_t config = CreateConfig(route);
    zephcc_session_t* session = nullptr;
    ASSERT_EQ(zephcc_session_create(service, &config, &session), ZEPHCC_RESULT_OK);
    zephcc_session_start_options_t options{};
    options.size = sizeof(options);
    zephcc_raw_command_t command{};
    command.size = sizeof(command);
    zephcc_video_packet_t video{};
    video.size = sizeof(video);
    zephcc_audio_packet_t audio{};
    audio.size = sizeof(audio);
    zephcc_wireless_send_p2p_message_t message{};
    message.size = sizeof(message);
    message.message = "m";
    zephcc_android_wired_device_t device{};
    device.size = sizeof(device);
    const std::pair<const char*, std::function<zephcc_result_e()>> calls[] = {
        {"start", [&] { return zephcc_session_start(session, &options); }},
        {"stop", [&] { return zephcc_session_stop(session); }},
        {"cancel", [&] { return zephcc_session_cancel(session); }},
        {"raw command", [&] { return zephcc_session_send_raw_command(session, &command); }},
        {"video", [&] { return zephcc_session_send_video_packet(session, &video); }},
        {"audio", [&] { return zephcc_session_send_audio_packet(session, &audio); }},
        {"p2p", [&] { return zephcc_session_handle_wireless_send_p2p_message(session, &message); }},
    };
    for (const auto& [name, call] : calls) {
      service.ResetLastResult();
      EXPECT_EQ(call(), ZEPHCC_RESULT_UNSUPPORTED) << name << " route " << route;
      EXPECT_EQ(service.LastResult(), ZEPHCC_RESULT_UNSUPPORTED) << name << " is recorded";
    }
    EXPECT_EQ(zephcc_session_android_wired_aoa_device_connected(session, &device),
              ZEPHCC_RESULT_BAD_STATE);
    EXPECT_EQ(zephcc_session_android_wired_driver_install_finished(session, &device, 0),
              ZEPHCC_RESULT_BAD_STATE);
    EXPECT_EQ(service.LastResult(), ZEPHCC_RESULT_BAD_STATE);
    zephcc_session_destroy(session);
  }
}

TEST(Session, P2pMessageNeedsAWirelessSendSessionAndAMessage) {
  ServiceHandle service;
  zephcc_session_create_config_t config = CreateConfig(ZEPHCC_ROUTE_WIRELESS_SEND);
  zephcc_session_t* send = nullptr;
  ASSERT_EQ(zephcc_session_create(service, &config, &send), ZEPHCC_RESULT_OK);
  zephcc_wireless_send_p2p_message_t message{};
  message.size = sizeof(message);
  EXPECT_EQ(zephcc_session_handle_wireless_send_p2p_message(send, &message),
            ZEPHCC_RESULT_INVALID_ARGUMENT);
  EXPECT_EQ(service.LastResult(), ZEPHCC_RESULT_INVALID_ARGUMENT);
  message.message = "";
  EXPECT_EQ(zephcc_session_handle_wireless_send_p2p_message(send, &message),
            ZEPHCC_RESULT_INVALID_ARGUMENT);

  config.route_type = ZEPHCC_ROUTE_WIRELESS_RECEIVE;
  zephcc_session_t* receive = nullptr;
  ASSERT_EQ(zephcc_session_create(service, &config, &receive), ZEPHCC_RESULT_OK);
  EXPECT_EQ(zephcc_session_handle_wireless_send_p2p_message(receive, &message),
            ZEPHCC_RESULT_UNSUPPORTED) << "route type 6 is refused before the message is looked at";
  zephcc_session_destroy(receive);
  zephcc_session_destroy(send);
}

TEST(Session, EveryOperationOnAStoppedServiceGivesTwoWithoutRecording) {
  ServiceHandle service;
  zephcc_session_create_config_t config = CreateConfig(ZEPHCC_ROUTE_ANDROID_WIRED);
  zephcc_session_t* session = nullptr;
  ASSERT_EQ(zephcc_session_create(service, &config, &session), ZEPHCC_RESULT_OK);
  ASSERT_EQ(zephcc_service_stop(service), ZEPHCC_RESULT_OK);
  zephcc_provider_result_t answer{};
  answer.size = sizeof(answer);
  answer.request_kind = 6;
  answer.request_id = 1234;
  zephcc_service_submit_provider_result(service, &answer);  // records 8
  zephcc_session_start_options_t options{};
  options.size = sizeof(options);
  zephcc_android_wired_device_t device{};
  device.size = sizeof(device);
  zephcc_raw_command_t command{};
  command.size = sizeof(command);
  EXPECT_EQ(zephcc_session_start(session, &options), ZEPHCC_RESULT_NOT_INITIALIZED);
  EXPECT_EQ(zephcc_session_stop(session), ZEPHCC_RESULT_NOT_INITIALIZED);
  EXPECT_EQ(zephcc_session_cancel(session), ZEPHCC_RESULT_NOT_INITIALIZED);
  EXPECT_EQ(zephcc_session_android_wired_aoa_device_connected(session, &device),
            ZEPHCC_RESULT_NOT_INITIALIZED);
  EXPECT_EQ(zephcc_session_send_raw_command(session, &command), ZEPHCC_RESULT_NOT_INITIALIZED);
  EXPECT_EQ(service.LastResult(), ZEPHCC_RESULT_NOT_FOUND) << "nothing was recorded";
  // A record-size failure is still recorded on the owning service.
  options.size = 419;
  EXPECT_EQ(zephcc_session_start(session, &options), ZEPHCC_RESULT_INVALID_ARGUMENT);
  EXPECT_EQ(service.LastResult(), ZEPHCC_RESULT_INVALID_ARGUMENT);
  zephcc_session_destroy(session);
}

TEST(Session, NullSessionGivesOneNotRecorded) {
  zephcc_session_start_options_t options{};
  options.size = sizeof(options);
  EXPECT_EQ(zephcc_session_start(nullptr, &options), ZEPHCC_RESULT_INVALID_ARGUMENT);
  EXPECT_EQ(zephcc_session_stop(nullptr), ZEPHCC_RESULT_INVALID_ARGUMENT);
  EXPECT_EQ(zephcc_session_cancel(nullptr), ZEPHCC_RESULT_INVALID_ARGUMENT);
  EXPECT_EQ(zephcc_session_send_raw_command(nullptr, nullptr), ZEPHCC_RESULT_INVALID_ARGUMENT);
  ServiceHandle service;
  zephcc_session_create_config_t config = CreateConfig(1);
  zephcc_session_t* session = nullptr;
  ASSERT_EQ(zephcc_session_create(service, &config, &session), ZEPHCC_RESULT_OK);
  service.ResetLastResult();
  EXPECT_EQ(zephcc_session_start(session, nullptr), ZEPHCC_RESULT_INVALID_ARGUMENT);
  EXPECT_EQ(zephcc_session_send_video_packet(session, nullptr), ZEPHCC_RESULT_INVALID_ARGUMENT);
  EXPECT_EQ(service.LastResult(), ZEPHCC_RESULT_OK) << "null records are not recorded";
  zephcc_session_destroy(session);
}

TEST(Session, IosWiredHookReplacesTheRuntimeAndDestroyStopsIt) {
  ServiceHandle service;
  zephcc_session_create_config_t config = CreateConfig(ZEPHCC_ROUTE_IOS_WIRED);
  zephcc_session_t* session = nullptr;
  ASSERT_EQ(zephcc_session_create(service, &config, &session), ZEPHCC_RESULT_OK);
  EXPECT_EQ(zephcc::core::SetIosWiredRuntimeForTesting(session, nullptr),
            ZEPHCC_RESULT_INVALID_ARGUMENT);
  CallLog refused;
  EXPECT_EQ(zephcc::core::SetIosWiredRuntimeForTesting(
                nullptr, std::make_unique<FakeIosWiredRuntime>(&refused)),
            ZEPHCC_RESULT_INVALID_ARGUMENT);
  EXPECT_EQ(refused.Calls(), std::vector<std::string>{"destroyed"})
      << "a refused runtime is not kept";
  CallLog calls;
  ASSERT_EQ(zephcc::core::SetIosWiredRuntimeForTesting(
                session, std::make_unique<FakeIosWiredRuntime>(&calls)),
            ZEPHCC_RESULT_OK);
  zephcc_session_destroy(session);
  const std::vector<std::string> expected = {"RequestStop(2)", "Stop(2)", "destroyed"};
  EXPECT_EQ(calls.Calls(), expected);
}

}  // namespace
}  // namespace zephcc::testing
