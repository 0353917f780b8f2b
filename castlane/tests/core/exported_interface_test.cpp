// The exported interface through the public header: record minimums (exact size passes, one byte less gives
// 1, larger accepted) with the recorded-or-not rule of each call, result codes and their texts,
// the size check, and the library-wide functions.

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>

#include "fake_runtimes.h"
#include "test_host.h"
#include "zephcc/zephcc.h"

extern "C" int castlane_test_c_host_round_trip(void);

namespace zephcc::testing {
namespace {

constexpr zephcc_result_e kInvalid = ZEPHCC_RESULT_INVALID_ARGUMENT;

// A record buffer large enough for every record and a larger-than-minimum size.
struct RecordBuffer {
  alignas(8) unsigned char bytes[1024];
  RecordBuffer() { std::memset(bytes, 0, sizeof(bytes)); }
  template <typename T>
  T* as() { return reinterpret_cast<T*>(bytes); }
};

zephcc_session_t* MakeSession(zephcc_service_t* service, uint32_t route_type) {
  zephcc_session_create_config_t config{};
  config.size = sizeof(config);
  config.route_type = route_type;
  config.device_id = "device";
  zephcc_session_t* session = nullptr;
  if (zephcc_session_create(service, &config, &session) != ZEPHCC_RESULT_OK) return nullptr;
  return session;
}

// Runs a session call on a fresh session of the given route type.
std::function<zephcc_result_e(ServiceHandle&, RecordBuffer&)> OnSession(
    uint32_t route_type, std::function<zephcc_result_e(zephcc_session_t*, RecordBuffer&)> call) {
  return [route_type, call](ServiceHandle& service, RecordBuffer& record) {
    zephcc_session_t* session = MakeSession(service, route_type);
    if (session == nullptr) return ZEPHCC_RESULT_INTERNAL_ERROR;
    service.ResetLastResult();
    const zephcc_result_e result = call(session, record);
    zephcc_session_destroy(session);
    return result;
  };
}

struct SizeCase {
  const char* name;
  uint32_t minimum;
  bool recorded;               // is a too-small record recorded as the service's last result?
  zephcc_result_e at_minimum;  // result with exactly the minimum (and with a larger record)
  std::function<void(RecordBuffer&)> fill;  // required fields besides the size
  std::function<zephcc_result_e(ServiceHandle&, RecordBuffer&)> call;
};

void NoFill(RecordBuffer&) {}

std::vector<SizeCase> SizeCases() {
  using S = zephcc_session_t*;
  using R = RecordBuffer&;
  return {
      {"service_set_callbacks", 24, true, ZEPHCC_RESULT_OK, NoFill,
       [](ServiceHandle& s, R r) {
         return zephcc_service_set_callbacks(s, r.as<zephcc_service_callbacks_t>());
       }},
      {"service_get_last_error", 48, true, ZEPHCC_RESULT_OK, NoFill,
       [](ServiceHandle& s, R r) {
         return zephcc_service_get_last_error(s, r.as<zephcc_error_info_t>());
       }},
      {"service_submit_provider_result", 32, true, ZEPHCC_RESULT_NOT_FOUND,
       [](R r) {
         r.as<zephcc_provider_result_t>()->request_kind = 12;
         r.as<zephcc_provider_result_t>()->request_id = 4242;
       },
       [](ServiceHandle& s, R r) {
         return zephcc_service_submit_provider_result(s, r.as<zephcc_provider_result_t>());
       }},
      {"service_set_wireless_send_outbound_provider_callbacks", 48, true, ZEPHCC_RESULT_OK, NoFill,
       [](ServiceHandle& s, R r) {
         return zephcc_service_set_wireless_send_outbound_provider_callbacks(
             s, r.as<zephcc_wireless_send_outbound_provider_callbacks_t>());
       }},
      {"service_set_wireless_send_product_provider_callbacks", 32, true, ZEPHCC_RESULT_OK, NoFill,
       [](ServiceHandle& s, R r) {
         return zephcc_service_set_wireless_send_product_provider_callbacks(
             s, r.as<zephcc_wireless_send_product_provider_callbacks_t>());
       }},
      // The AirPlay starts run on a fake runtime: the real one would start the network receiver.
      {"service_ios_airplay_start", 44, true, ZEPHCC_RESULT_OK,
       [](R r) { r.as<zephcc_ios_airplay_service_config_t>()->service_name = "name"; },
       [](ServiceHandle& s, R r) {
         zephcc::testing::InstallAirPlay(s);
         return zephcc_service_ios_airplay_start(s, r.as<zephcc_ios_airplay_service_config_t>());
       }},
      {"service_ios_airplay_restart", 44, true, ZEPHCC_RESULT_OK,
       [](R r) { r.as<zephcc_ios_airplay_service_config_t>()->service_name = "name"; },
       [](ServiceHandle& s, R r) {
         zephcc::testing::InstallAirPlay(s);
         return zephcc_service_ios_airplay_restart(s, r.as<zephcc_ios_airplay_service_config_t>());
       }},
      {"service_ios_airplay_get_platform_capabilities", 16, true, ZEPHCC_RESULT_OK, NoFill,
       [](ServiceHandle& s, R r) {
         return zephcc_service_ios_airplay_get_platform_capabilities(
             s, r.as<zephcc_ios_airplay_platform_capabilities_t>());
       }},
      {"service_dlna_get_platform_capabilities", 12, false, ZEPHCC_RESULT_OK, NoFill,
       [](ServiceHandle& s, R r) {
         return zephcc_service_dlna_get_platform_capabilities(
             s, r.as<zephcc_dlna_platform_capabilities_t>());
       }},
      // The library's own DLNA runtime would announce on this machine's network: a fake stands in.
      {"service_dlna_start", 24, false, ZEPHCC_RESULT_OK,
       [](R r) { r.as<zephcc_dlna_service_config_t>()->service_name = "name"; },
       [](ServiceHandle& s, R r) {
         zephcc::testing::InstallDlna(s);
         return zephcc_service_dlna_start(s, r.as<zephcc_dlna_service_config_t>());
       }},
      {"service_dlna_restart", 24, false, ZEPHCC_RESULT_OK,
       [](R r) { r.as<zephcc_dlna_service_config_t>()->service_name = "name"; },
       [](ServiceHandle& s, R r) {
         zephcc::testing::InstallDlna(s);
         return zephcc_service_dlna_restart(s, r.as<zephcc_dlna_service_config_t>());
       }},
      {"service_dlna_submit_player_feedback", 64, false, ZEPHCC_RESULT_NOT_FOUND,
       [](R r) { r.as<zephcc_dlna_player_feedback_t>()->session_id = "dlna-1"; },
       [](ServiceHandle& s, R r) {
         return zephcc_service_dlna_submit_player_feedback(s, r.as<zephcc_dlna_player_feedback_t>());
       }},
      {"service_dlna_external_policy_disconnect", 40, false, ZEPHCC_RESULT_NOT_FOUND,
       [](R r) { r.as<zephcc_dlna_external_policy_disconnect_t>()->session_id = "dlna-1"; },
       [](ServiceHandle& s, R r) {
         return zephcc_service_dlna_external_policy_disconnect(
             s, r.as<zephcc_dlna_external_policy_disconnect_t>());
       }},
      {"service_rtmp_get_platform_capabilities", 14, true, ZEPHCC_RESULT_OK, NoFill,
       [](ServiceHandle& s, R r) {
         return zephcc_service_rtmp_get_platform_capabilities(
             s, r.as<zephcc_rtmp_platform_capabilities_t>());
       }},
      {"service_rtmp_start", 12, true, ZEPHCC_RESULT_OK, NoFill,
       [](ServiceHandle& s, R r) {
         zephcc::testing::InstallRtmp(s);
         return zephcc_service_rtmp_start(s, r.as<zephcc_rtmp_service_config_t>());
       }},
      {"service_rtmp_restart", 12, true, ZEPHCC_RESULT_OK, NoFill,
       [](ServiceHandle& s, R r) {
         zephcc::testing::InstallRtmp(s);
         return zephcc_service_rtmp_restart(s, r.as<zephcc_rtmp_service_config_t>());
       }},
      {"service_rtmp_close_session", 28, true, ZEPHCC_RESULT_BAD_STATE,
       [](R r) {
         auto* request = r.as<zephcc_rtmp_close_session_request_t>();
         request->stream_key = "rtmp-session-1-1";
         request->generation = 1;
         request->reason = 1;
       },
       [](ServiceHandle& s, R r) {
         return zephcc_service_rtmp_close_session(s, r.as<zephcc_rtmp_close_session_request_t>());
       }},
      {"session_create", 56, true, ZEPHCC_RESULT_OK, NoFill,
       [](ServiceHandle& s, R r) {
         zephcc_session_t* session = nullptr;
         const zephcc_result_e result =
             zephcc_session_create(s, r.as<zephcc_session_create_config_t>(), &session);
         zephcc_session_destroy(session);
         return result;
       }},
      {"session_start kind 1", 256, true, ZEPHCC_RESULT_OK, NoFill,
       OnSession(1, [](S s, R r) {
         return zephcc_session_start(s, r.as<zephcc_session_start_options_t>());
       })},
      {"session_start kind 2", 420, true, ZEPHCC_RESULT_OK, NoFill,
       OnSession(2, [](S s, R r) {
         return zephcc_session_start(s, r.as<zephcc_session_start_options_t>());
       })},
      {"session_start kind 3", 592, true, kInvalid, NoFill,
       OnSession(3, [](S s, R r) {
         return zephcc_session_start(s, r.as<zephcc_session_start_options_t>());
       })},
      {"session_start kind 4", 256, true, ZEPHCC_RESULT_UNSUPPORTED, NoFill,
       OnSession(4, [](S s, R r) {
         return zephcc_session_start(s, r.as<zephcc_session_start_options_t>());
       })},
      {"session_start kind 5", 544, true, ZEPHCC_RESULT_OK, NoFill,
       OnSession(5, [](S s, R r) {
         return zephcc_session_start(s, r.as<zephcc_session_start_options_t>());
       })},
      {"session_start kind 6", 544, true, ZEPHCC_RESULT_OK, NoFill,
       OnSession(6, [](S s, R r) {
         return zephcc_session_start(s, r.as<zephcc_session_start_options_t>());
       })},
      {"session_android_wired_aoa_device_connected", 56, true, ZEPHCC_RESULT_UNSUPPORTED, NoFill,
       OnSession(2, [](S s, R r) {
         return zephcc_session_android_wired_aoa_device_connected(
             s, r.as<zephcc_android_wired_device_t>());
       })},
      {"session_android_wired_driver_install_finished", 56, true, ZEPHCC_RESULT_UNSUPPORTED, NoFill,
       OnSession(2, [](S s, R r) {
         return zephcc_session_android_wired_driver_install_finished(
             s, r.as<zephcc_android_wired_device_t>(), 1);
       })},
      {"session_send_raw_command", 48, true, ZEPHCC_RESULT_BAD_STATE, NoFill,
       OnSession(1, [](S s, R r) {
         return zephcc_session_send_raw_command(s, r.as<zephcc_raw_command_t>());
       })},
      {"session_send_video_packet", 112, true, ZEPHCC_RESULT_UNSUPPORTED, NoFill,
       OnSession(5, [](S s, R r) {
         return zephcc_session_send_video_packet(s, r.as<zephcc_video_packet_t>());
       })},
      {"session_send_audio_packet", 80, true, ZEPHCC_RESULT_UNSUPPORTED, NoFill,
       OnSession(5, [](S s, R r) {
         return zephcc_session_send_audio_packet(s, r.as<zephcc_audio_packet_t>());
       })},
      {"session_handle_wireless_send_p2p_message", 32, true, ZEPHCC_RESULT_OK,
       [](R r) { r.as<zephcc_wireless_send_p2p_message_t>()->message = "{}"; },
       OnSession(5, [](S s, R r) {
         return zephcc_session_handle_wireless_send_p2p_message(
             s, r.as<zephcc_wireless_send_p2p_message_t>());
       })},
  };
}

class RecordSizeTest : public ::testing::TestWithParam<SizeCase> {};

TEST_P(RecordSizeTest, ExactMinimumPassesOneByteLessGivesOneLargerAccepted) {
  const SizeCase& c = GetParam();
  for (const uint32_t size : {c.minimum, c.minimum + 1, c.minimum + 64}) {
    ServiceHandle service;
    RecordBuffer record;
    *record.as<uint32_t>() = size;
    c.fill(record);
    EXPECT_EQ(c.call(service, record), c.at_minimum) << c.name << " with size " << size;
  }
  ServiceHandle service;
  RecordBuffer record;
  *record.as<uint32_t>() = c.minimum - 1;
  c.fill(record);
  service.ResetLastResult();
  EXPECT_EQ(c.call(service, record), kInvalid) << c.name;
  EXPECT_EQ(service.LastResult(), c.recorded ? kInvalid : ZEPHCC_RESULT_OK)
      << c.name << (c.recorded ? " records" : " does not record") << " a short record";
}

INSTANTIATE_TEST_SUITE_P(ExportedCalls, RecordSizeTest, ::testing::ValuesIn(SizeCases()),
                         [](const ::testing::TestParamInfo<SizeCase>& info) {
                           std::string name = info.param.name;
                           for (char& c : name) {
                             if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
                           }
                           return name;
                         });

TEST(RecordSize, ServiceCreateChecksItsConfig) {
  zephcc_service_t* service = reinterpret_cast<zephcc_service_t*>(0x1);
  EXPECT_EQ(zephcc_service_create(nullptr, &service), kInvalid);
  EXPECT_EQ(service, nullptr) << "*out is set to null before the config is checked";
  EXPECT_EQ(zephcc_service_create(nullptr, nullptr), kInvalid);
  for (const uint32_t size : {24u, 25u, 64u}) {
    RecordBuffer record;
    *record.as<uint32_t>() = size;
    ASSERT_EQ(zephcc_service_create(record.as<zephcc_service_config_t>(), &service),
              ZEPHCC_RESULT_OK);
    ASSERT_NE(service, nullptr);
    zephcc_service_release(service);
  }
  RecordBuffer record;
  *record.as<uint32_t>() = 23;
  EXPECT_EQ(zephcc_service_create(record.as<zephcc_service_config_t>(), &service), kInvalid);
  EXPECT_EQ(service, nullptr);
}

TEST(RecordSize, NullRecordsFollowTheirRecordingRule) {
  struct NullCase {
    const char* name;
    bool recorded;
    std::function<zephcc_result_e(zephcc_service_t*)> call;
  };
  const NullCase cases[] = {
      {"set_callbacks", false, [](zephcc_service_t* s) { return zephcc_service_set_callbacks(s, nullptr); }},
      {"get_last_error", true, [](zephcc_service_t* s) { return zephcc_service_get_last_error(s, nullptr); }},
      {"submit_provider_result", false,
       [](zephcc_service_t* s) { return zephcc_service_submit_provider_result(s, nullptr); }},
      {"outbound table", false,
       [](zephcc_service_t* s) {
         return zephcc_service_set_wireless_send_outbound_provider_callbacks(s, nullptr);
       }},
      {"product table", false,
       [](zephcc_service_t* s) {
         return zephcc_service_set_wireless_send_product_provider_callbacks(s, nullptr);
       }},
      {"ios_airplay_start", false, [](zephcc_service_t* s) { return zephcc_service_ios_airplay_start(s, nullptr); }},
      {"ios_airplay_restart", false,
       [](zephcc_service_t* s) { return zephcc_service_ios_airplay_restart(s, nullptr); }},
      {"ios_airplay_disconnect_peer null", false,
       [](zephcc_service_t* s) { return zephcc_service_ios_airplay_disconnect_peer(s, nullptr); }},
      {"ios_airplay_disconnect_peer empty", false,
       [](zephcc_service_t* s) { return zephcc_service_ios_airplay_disconnect_peer(s, ""); }},
      {"ios_airplay_report_decoder_unavailable", false,
       [](zephcc_service_t* s) { return zephcc_service_ios_airplay_report_decoder_unavailable(s, ""); }},
      {"ios_airplay capabilities", false,
       [](zephcc_service_t* s) { return zephcc_service_ios_airplay_get_platform_capabilities(s, nullptr); }},
      {"dlna capabilities", false,
       [](zephcc_service_t* s) { return zephcc_service_dlna_get_platform_capabilities(s, nullptr); }},
      {"dlna_start", false, [](zephcc_service_t* s) { return zephcc_service_dlna_start(s, nullptr); }},
      {"dlna_start null name", false,
       [](zephcc_service_t* s) {
         zephcc_dlna_service_config_t config{};
         config.size = sizeof(config);
         return zephcc_service_dlna_start(s, &config);
       }},
      {"dlna_start_session", false, [](zephcc_service_t* s) { return zephcc_service_dlna_start_session(s, ""); }},
      {"dlna_close_session", false, [](zephcc_service_t* s) { return zephcc_service_dlna_close_session(s, nullptr); }},
      {"dlna feedback null session", false,
       [](zephcc_service_t* s) {
         zephcc_dlna_player_feedback_t feedback{};
         feedback.size = sizeof(feedback);
         return zephcc_service_dlna_submit_player_feedback(s, &feedback);
       }},
      {"dlna policy null session", false,
       [](zephcc_service_t* s) {
         zephcc_dlna_external_policy_disconnect_t policy{};
         policy.size = sizeof(policy);
         return zephcc_service_dlna_external_policy_disconnect(s, &policy);
       }},
      {"rtmp capabilities", true,
       [](zephcc_service_t* s) { return zephcc_service_rtmp_get_platform_capabilities(s, nullptr); }},
      {"rtmp_start", true, [](zephcc_service_t* s) { return zephcc_service_rtmp_start(s, nullptr); }},
      {"rtmp_restart", true, [](zephcc_service_t* s) { return zephcc_service_rtmp_restart(s, nullptr); }},
      {"rtmp_close_session", true,
       [](zephcc_service_t* s) { return zephcc_service_rtmp_close_session(s, nullptr); }},
      {"session_create", true,
       [](zephcc_service_t* s) {
         zephcc_session_t* session = nullptr;
         return zephcc_session_create(s, nullptr, &session);
       }},
      {"submit answer with id 0", true,
       [](zephcc_service_t* s) {
         zephcc_provider_result_t answer{};
         answer.size = sizeof(answer);
         answer.request_kind = 12;
         return zephcc_service_submit_provider_result(s, &answer);
       }},
      {"submit answer with kind 0", true,
       [](zephcc_service_t* s) {
         zephcc_provider_result_t answer{};
         answer.size = sizeof(answer);
         answer.request_id = 1;
         return zephcc_service_submit_provider_result(s, &answer);
       }},
  };
  for (const NullCase& c : cases) {
    ServiceHandle service;
    service.ResetLastResult();
    EXPECT_EQ(c.call(service), kInvalid) << c.name;
    EXPECT_EQ(service.LastResult(), c.recorded ? kInvalid : ZEPHCC_RESULT_OK) << c.name;
    EXPECT_EQ(c.call(nullptr), kInvalid) << c.name << " with a null service";
  }
}

TEST(RecordSize, RtmpModeIsCheckedOnlyWhenPresent) {
  ServiceHandle service;
  zephcc::testing::InstallRtmp(service);
  zephcc_rtmp_service_config_t config{};
  config.mode = 2;
  config.size = 16;  // mode and log function not read
  EXPECT_EQ(zephcc_service_rtmp_start(service, &config), ZEPHCC_RESULT_OK);
  config.size = 20;
  service.ResetLastResult();
  EXPECT_EQ(zephcc_service_rtmp_start(service, &config), kInvalid);
  EXPECT_EQ(service.LastResult(), kInvalid);
  EXPECT_EQ(zephcc_service_rtmp_restart(service, &config), kInvalid);
}

TEST(RecordSize, LastErrorOutRecordGetsSize48AndIsNotRecorded) {
  ServiceHandle service;
  zephcc_provider_result_t answer{};
  answer.size = sizeof(answer);
  answer.request_kind = 12;
  answer.request_id = 77;
  EXPECT_EQ(zephcc_service_submit_provider_result(service, &answer), ZEPHCC_RESULT_NOT_FOUND);
  RecordBuffer record;
  *record.as<uint32_t>() = 200;
  ASSERT_EQ(zephcc_service_get_last_error(service, record.as<zephcc_error_info_t>()),
            ZEPHCC_RESULT_OK);
  const auto* error = record.as<zephcc_error_info_t>();
  EXPECT_EQ(error->size, 48u);
  EXPECT_EQ(error->code, 8u);
  EXPECT_STREQ(error->message, "not found");
  EXPECT_EQ(error->detail, nullptr);
  EXPECT_EQ(service.LastResult(), ZEPHCC_RESULT_NOT_FOUND) << "reading does not record";
  // A null out record returns 1 and then reports 1 ("invalid argument") as the last result.
  EXPECT_EQ(zephcc_service_get_last_error(service, nullptr), kInvalid);
  EXPECT_EQ(service.LastResult(), kInvalid);
  EXPECT_STREQ(service.LastError().message, "invalid argument");
}

TEST(ResultCodes, MessagesAreTheFixedTexts) {
  const std::pair<uint32_t, const char*> table[] = {
      {0, "ok"},
      {1, "invalid argument"},
      {2, "not initialized"},
      {3, "unsupported"},
      {4, "timeout"},
      {5, "io error"},
      {6, "canceled"},
      {7, "already exists"},
      {8, "not found"},
      {9, "bad state"},
      {10, "access denied"},
      {100, "internal error"},
      {11, "unknown result"},
      {12, "unknown result"},
      {99, "unknown result"},
      {101, "unknown result"},
      {0xFFFFFFFFu, "unknown result"},
  };
  for (const auto& [code, text] : table) {
    EXPECT_STREQ(zephcc_result_message(code), text) << code;
    EXPECT_EQ(zephcc_result_message(code), zephcc_result_message(code)) << "static text";
  }
}

TEST(ResultCodes, ValidateStructSize) {
  struct Case {
    uint32_t size;
    uint32_t minimum;
    zephcc_result_e expected;
  };
  const Case cases[] = {
      {48, 48, ZEPHCC_RESULT_OK},   {47, 48, kInvalid},     {49, 48, ZEPHCC_RESULT_OK},
      {48, 0, kInvalid},            {0, 0, kInvalid},       {0xFFFFFFFFu, 0, kInvalid},
      {0, 1, kInvalid},             {1, 1, ZEPHCC_RESULT_OK}, {0xFFFFFFFFu, 0xFFFFFFFFu, ZEPHCC_RESULT_OK},
      {0xFFFFFFFEu, 0xFFFFFFFFu, kInvalid},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(zephcc_validate_struct_size(c.size, c.minimum), c.expected)
        << c.size << " against " << c.minimum;
  }
}

TEST(LibraryWide, ACHostUsesTheSameHeader) {
  EXPECT_EQ(castlane_test_c_host_round_trip(), 1336);
}

TEST(LibraryWide, VersionAndAbi) {
  EXPECT_EQ(zephcc_get_abi_version(), 1u);
  EXPECT_STREQ(zephcc_get_version(), "0.1.0");
}

TEST(LibraryWide, ConfigureRelayLibraryChecksItsArguments) {
  zephcc_relay_library_config_t config{};
  config.size = sizeof(config);
  config.app_name = "ZephLumiray";
  EXPECT_EQ(zephcc_configure_relay_library(&config, nullptr), kInvalid);
  int32_t out = 55;
  EXPECT_EQ(zephcc_configure_relay_library(nullptr, &out), kInvalid);
  EXPECT_EQ(out, 0);
  out = 55;
  config.size = 23;
  EXPECT_EQ(zephcc_configure_relay_library(&config, &out), kInvalid);
  EXPECT_EQ(out, 0);
  config.size = 24;
  config.debug = 2;
  EXPECT_EQ(zephcc_configure_relay_library(&config, &out), kInvalid);
  // The relay connection client is not part of this build yet: its lib_init refuses, so the
  // initialisation gives 100 and *out stays 0 (a later call tries again).
  config.debug = 1;
  out = 55;
  EXPECT_EQ(zephcc_configure_relay_library(&config, &out), ZEPHCC_RESULT_INTERNAL_ERROR);
  EXPECT_EQ(out, 0);
}

}  // namespace
}  // namespace zephcc::testing
