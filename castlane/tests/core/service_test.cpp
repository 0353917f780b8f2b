// Services, events and sinks through the public header: service states, the started event,
// sequence numbers and timestamps, route operations and their recorded results, the config
// copies handed to the runtimes, the AirPlay and DLNA sinks, and release.

#include <gtest/gtest.h>

#include <atomic>
#include <cstring>
#include <string>
#include <vector>

#include "fake_runtimes.h"
#include "test_host.h"
#include "zephcc/zephcc.h"
#include "zephcc/zephcc_testing.h"

namespace zephcc::testing {
namespace {

TEST(ServiceState, StartRaisesTheStartedEventOnceWithSequenceOne) {
  ServiceHandle service(false);
  EXPECT_EQ(service.log().Count(), 0u);
  ASSERT_EQ(zephcc_service_start(service), ZEPHCC_RESULT_OK);
  ASSERT_EQ(service.log().Count(), 1u);
  const RecordedEvent started = service.log().Last();
  EXPECT_EQ(started.raw.size, 1336u);
  EXPECT_EQ(started.raw.type, static_cast<uint32_t>(ZEPHCC_EVENT_STARTED));
  EXPECT_EQ(started.raw.route, 0u);
  EXPECT_EQ(started.raw.sequence, 1u);
  EXPECT_NE(started.raw.timestamp_ms, 0u);
  EXPECT_TRUE(started.session_key_null);
  EXPECT_TRUE(started.peer_key_null);
  EXPECT_EQ(started.raw.error.size, 48u);
  EXPECT_EQ(started.raw.error.code, 0u);
  EXPECT_EQ(started.message, "ok");
  EXPECT_TRUE(started.detail_null);
  EXPECT_EQ(started.raw.previous_state, 0u);
  EXPECT_EQ(started.raw.state, 0u);

  ASSERT_EQ(zephcc_service_start(service), ZEPHCC_RESULT_OK);
  EXPECT_EQ(service.log().Count(), 1u) << "a second start raises no event";
}

TEST(ServiceState, StopOnACreatedServiceThenStartRaisesTheEvent) {
  ServiceHandle service(false);
  EXPECT_EQ(zephcc_service_stop(service), ZEPHCC_RESULT_OK);
  EXPECT_EQ(service.log().Count(), 0u);
  ASSERT_EQ(zephcc_service_start(service), ZEPHCC_RESULT_OK);
  ASSERT_EQ(service.log().Count(), 1u);
  EXPECT_EQ(service.log().Last().raw.type, static_cast<uint32_t>(ZEPHCC_EVENT_STARTED));
}

TEST(ServiceState, StopAndStartAgainUseTheNextSequenceNumbers) {
  ServiceHandle service;
  EXPECT_EQ(zephcc_service_stop(service), ZEPHCC_RESULT_OK);
  EXPECT_EQ(zephcc_service_stop(service), ZEPHCC_RESULT_OK);
  ASSERT_EQ(zephcc_service_start(service), ZEPHCC_RESULT_OK);
  const auto events = service.log().Events();
  ASSERT_EQ(events.size(), 2u);
  EXPECT_EQ(events[0].raw.sequence, 1u);
  EXPECT_EQ(events[1].raw.sequence, 2u);
  EXPECT_GE(events[1].raw.timestamp_ms, events[0].raw.timestamp_ms);
}

TEST(ServiceState, RouteStartsNeedAStartedService) {
  struct Case {
    const char* name;
    std::function<zephcc_result_e(zephcc_service_t*)> call;
  };
  const Case cases[] = {
      {"ios_airplay_start",
       [](zephcc_service_t* s) {
         auto config = AirPlayConfig();
         return zephcc_service_ios_airplay_start(s, &config);
       }},
      {"dlna_start",
       [](zephcc_service_t* s) {
         auto config = DlnaConfig();
         return zephcc_service_dlna_start(s, &config);
       }},
      {"dlna_restart",
       [](zephcc_service_t* s) {
         auto config = DlnaConfig();
         return zephcc_service_dlna_restart(s, &config);
       }},
      {"dlna_start_session", [](zephcc_service_t* s) { return zephcc_service_dlna_start_session(s, "x"); }},
      {"dlna_close_session", [](zephcc_service_t* s) { return zephcc_service_dlna_close_session(s, "x"); }},
      {"rtmp_start",
       [](zephcc_service_t* s) {
         zephcc_rtmp_service_config_t config{};
         config.size = sizeof(config);
         return zephcc_service_rtmp_start(s, &config);
       }},
  };
  for (bool stopped : {false, true}) {
    for (const Case& c : cases) {
      ServiceHandle service(stopped);
      if (stopped) zephcc_service_stop(service);
      EXPECT_EQ(c.call(service), ZEPHCC_RESULT_NOT_INITIALIZED) << c.name;
      EXPECT_EQ(service.LastResult(), ZEPHCC_RESULT_NOT_INITIALIZED) << c.name;
    }
  }
  ServiceHandle service(false);
  auto config = DlnaConfig();
  EXPECT_EQ(zephcc_service_dlna_start(service, &config), ZEPHCC_RESULT_NOT_INITIALIZED);
  const zephcc_error_info_t error = service.LastError();
  EXPECT_EQ(error.code, 2u);
  EXPECT_STREQ(error.message, "not initialized");
}

TEST(ServiceState, StopEndsRtmpThenDlnaThenAirPlay) {
  ServiceHandle service;
  std::atomic<int> rtmp_stops{0};
  ASSERT_NE(InstallRtmp(service, &rtmp_stops), nullptr);
  FakeDlnaRuntime* dlna = StartFakeDlna(service);
  FakeIosAirPlayRuntime* airplay = StartFakeAirPlay(service);
  ASSERT_NE(dlna, nullptr);
  ASSERT_NE(airplay, nullptr);
  std::vector<std::string> order;
  dlna->on_stop = [&] {
    order.push_back("dlna after " + std::to_string(rtmp_stops.load()) + " rtmp stop");
  };
  airplay->on_stop = [&] {
    order.push_back("airplay after " + std::to_string(dlna->stops) + " dlna stop");
  };
  ASSERT_EQ(zephcc_service_stop(service), ZEPHCC_RESULT_OK);
  dlna->on_stop = nullptr;
  airplay->on_stop = nullptr;
  const std::vector<std::string> expected = {"dlna after 1 rtmp stop", "airplay after 1 dlna stop"};
  EXPECT_EQ(order, expected);
}

TEST(ServiceState, StopAndCapabilityOperationsWorkInAnyState) {
  ServiceHandle service(false);
  EXPECT_EQ(zephcc_service_ios_airplay_stop(service), ZEPHCC_RESULT_OK);
  EXPECT_EQ(zephcc_service_dlna_stop(service), ZEPHCC_RESULT_OK);
  EXPECT_EQ(zephcc_service_rtmp_stop(service), ZEPHCC_RESULT_OK);
  zephcc_service_stop(service);
  zephcc_rtmp_platform_capabilities_t rtmp{};
  rtmp.size = sizeof(rtmp);
  rtmp.reserved[0] = 0xAA;
  EXPECT_EQ(zephcc_service_rtmp_get_platform_capabilities(service, &rtmp), ZEPHCC_RESULT_OK);
  EXPECT_EQ(rtmp.size, 16u);
  EXPECT_EQ(rtmp.platform, 3u);
  for (uint8_t feature : rtmp.features) EXPECT_EQ(feature, 1u);
  EXPECT_EQ(rtmp.reserved[0], 0u) << "the first 16 bytes are cleared first";
}

TEST(ServiceState, RtmpCapabilitiesWriteOnlyWithinTheCallersSize) {
  ServiceHandle service;
  unsigned char bytes[16];
  std::memset(bytes, 0xEE, sizeof(bytes));
  const uint32_t size = 14;
  std::memcpy(bytes, &size, 4);
  ASSERT_EQ(zephcc_service_rtmp_get_platform_capabilities(
                service, reinterpret_cast<zephcc_rtmp_platform_capabilities_t*>(bytes)),
            ZEPHCC_RESULT_OK);
  uint32_t written_size = 0;
  uint32_t platform = 0;
  std::memcpy(&written_size, bytes, 4);
  std::memcpy(&platform, bytes + 4, 4);
  EXPECT_EQ(written_size, 14u);
  EXPECT_EQ(platform, 3u);
  for (int i = 8; i < 14; ++i) EXPECT_EQ(bytes[i], 1u);
  EXPECT_EQ(bytes[14], 0xEE);
  EXPECT_EQ(bytes[15], 0xEE);
}

TEST(ServiceState, CapabilityRecordsOfTheRouteRuntimes) {
  ServiceHandle service;
  zephcc_ios_airplay_platform_capabilities_t airplay{};
  airplay.size = 40;
  EXPECT_EQ(zephcc_service_ios_airplay_get_platform_capabilities(service, &airplay),
            ZEPHCC_RESULT_OK);
  EXPECT_EQ(airplay.size, 16u);
  EXPECT_EQ(airplay.platform, 3u) << "AirPlay receiving is supported on Linux";
  EXPECT_EQ(airplay.features[0], 1u);
  EXPECT_EQ(airplay.reserved, 0u);

  zephcc_dlna_platform_capabilities_t dlna{};
  dlna.size = 12;
  service.ResetLastResult();
  EXPECT_EQ(zephcc_service_dlna_get_platform_capabilities(service, &dlna), ZEPHCC_RESULT_OK);
  EXPECT_EQ(service.LastResult(), ZEPHCC_RESULT_OK) << "DLNA capabilities never record";
  EXPECT_EQ(dlna.size, 12u);
  EXPECT_EQ(dlna.platform, 3u);
  EXPECT_EQ(dlna.flags[0], 1u) << "DLNA receiving is supported on Linux";
  EXPECT_EQ(dlna.flags[3], 1u);

  // With runtimes that support the routes.
  InstallAirPlay(service);
  InstallDlna(service);
  EXPECT_EQ(zephcc_service_ios_airplay_get_platform_capabilities(service, &airplay),
            ZEPHCC_RESULT_OK);
  EXPECT_EQ(airplay.platform, 2u);
  EXPECT_EQ(airplay.features[0], 1u);
  EXPECT_EQ(zephcc_service_dlna_get_platform_capabilities(service, &dlna), ZEPHCC_RESULT_OK);
  EXPECT_EQ(dlna.flags[0], 1u);
}

TEST(ServiceState, TestHooksRefuseNullArguments) {
  ServiceHandle service;
  EXPECT_EQ(zephcc::core::SetDlnaRuntimeForTesting(nullptr, std::make_unique<FakeDlnaRuntime>()),
            ZEPHCC_RESULT_INVALID_ARGUMENT);
  EXPECT_EQ(zephcc::core::SetDlnaRuntimeForTesting(service, nullptr),
            ZEPHCC_RESULT_INVALID_ARGUMENT);
  EXPECT_EQ(zephcc::core::SetIosAirPlayRuntimeForTesting(service, nullptr),
            ZEPHCC_RESULT_INVALID_ARGUMENT);
  EXPECT_EQ(zephcc::core::SetRtmpRuntimeForTesting(service, nullptr),
            ZEPHCC_RESULT_INVALID_ARGUMENT);
  EXPECT_EQ(zephcc::core::SetIosWiredRuntimeForTesting(nullptr, nullptr),
            ZEPHCC_RESULT_INVALID_ARGUMENT);
}

TEST(ServiceState, ReplacingARuntimeDestroysTheOldOneAndTheRtmpOneIsStoppedFirst) {
  ServiceHandle service;
  std::atomic<bool> first_destroyed{false};
  InstallDlna(service, &first_destroyed);
  EXPECT_FALSE(first_destroyed.load());
  InstallDlna(service);
  EXPECT_TRUE(first_destroyed.load());

  std::atomic<int> stops{0};
  InstallRtmp(service, &stops);
  InstallRtmp(service);
  EXPECT_EQ(stops.load(), 1);
}

// --- sequence numbers and timestamps ---------------------------------------------------------

TEST(EventSequence, NumbersIncreaseAcrossEventsAndDroppedEventsLeaveGaps) {
  ServiceHandle service;
  FakeDlnaRuntime* dlna = StartFakeDlna(service);
  ASSERT_NE(dlna, nullptr);
  zephcc_event_t event = RuntimeEvent(ZEPHCC_EVENT_STATE, ZEPHCC_ROUTE_DLNA, "dlna-1", 3);
  dlna->Emit(event);
  dlna->Emit(event);
  zephcc_service_clear_callbacks(service);
  dlna->Emit(event);  // dropped: its number is not reused
  zephcc_service_callbacks_t callbacks = service.log().Callbacks();
  zephcc_service_set_callbacks(service, &callbacks);
  dlna->Emit(event);
  const auto events = service.log().Events();
  ASSERT_EQ(events.size(), 4u);
  EXPECT_EQ(events[0].raw.sequence, 1u);
  EXPECT_EQ(events[1].raw.sequence, 2u);
  EXPECT_EQ(events[2].raw.sequence, 3u);
  EXPECT_EQ(events[3].raw.sequence, 5u) << "the dropped event took 4";
  for (size_t i = 1; i < events.size(); ++i) {
    EXPECT_GE(events[i].raw.timestamp_ms, events[i - 1].raw.timestamp_ms);
  }
}

TEST(EventSequence, RuntimeTimestampsAreKeptAndZeroGetsTheCurrentTime) {
  ServiceHandle service;
  FakeIosAirPlayRuntime* airplay = StartFakeAirPlay(service);
  ASSERT_NE(airplay, nullptr);
  zephcc_event_t event = RuntimeEvent(ZEPHCC_EVENT_STATE, ZEPHCC_ROUTE_IOS_AIRPLAY, "s", 8);
  event.timestamp_ms = 12345;
  event.sequence = 999;  // the service numbers the event
  airplay->Emit(event);
  event.timestamp_ms = 0;
  airplay->Emit(event);
  const auto events = service.log().Events();
  ASSERT_EQ(events.size(), 3u);
  EXPECT_EQ(events[1].raw.timestamp_ms, 12345u);
  EXPECT_EQ(events[1].raw.sequence, 2u);
  EXPECT_GE(events[2].raw.timestamp_ms, events[0].raw.timestamp_ms);
  EXPECT_EQ(events[2].raw.sequence, 3u);
}

TEST(EventSequence, AStoppedServiceDropsRouteEvents) {
  ServiceHandle service;
  FakeDlnaRuntime* dlna = StartFakeDlna(service);
  ASSERT_NE(dlna, nullptr);
  ASSERT_EQ(zephcc_service_stop(service), ZEPHCC_RESULT_OK);
  EXPECT_EQ(dlna->stops, 1) << "service stop stops the DLNA runtime";
  const size_t before = service.log().Count();
  dlna->Emit(RuntimeEvent(ZEPHCC_EVENT_STATE, ZEPHCC_ROUTE_DLNA, "dlna-1", 10));
  EXPECT_EQ(service.log().Count(), before);
}

// --- route operations --------------------------------------------------------------------------

TEST(RouteOperations, AirPlayConfigCopies) {
  struct Case {
    uint32_t size;
    bool log_copied;
    bool user_data_copied;
  };
  const Case cases[] = {{44, false, false}, {48, false, false}, {56, true, false}, {64, true, true},
                        {128, true, true}};
  for (const Case& c : cases) {
    ServiceHandle service;
    FakeIosAirPlayRuntime* airplay = InstallAirPlay(service);
    unsigned char bytes[128];
    std::memset(bytes, 0, sizeof(bytes));
    auto* config = reinterpret_cast<zephcc_ios_airplay_service_config_t*>(bytes);
    config->size = c.size;
    config->service_name = "Receiver";
    config->reserved_text = "reserved";
    config->reserved_value = 7;
    config->max_ntp_timeouts = 11;
    config->admission_timeout_ms = 12;
    config->capability_timeout_ms = 13;
    config->engine_log_level = 5;
    config->reserved1 = 0xDEAD;  // offset 44 is not copied
    config->log = [](zephcc_log_level_e, const char*, void*) {};
    config->log_user_data = bytes;
    if (c.size < 56) std::memset(bytes + 48, 0x5A, 16);  // must not be read
    ASSERT_EQ(zephcc_service_ios_airplay_start(service, config), ZEPHCC_RESULT_OK) << c.size;
    const zephcc_ios_airplay_service_config_t& seen = airplay->started_with;
    EXPECT_EQ(seen.size, 64u);
    EXPECT_STREQ(seen.service_name, "Receiver");
    EXPECT_STREQ(seen.reserved_text, "reserved");
    EXPECT_EQ(seen.reserved_value, 7u);
    EXPECT_EQ(seen.max_ntp_timeouts, 11u);
    EXPECT_EQ(seen.admission_timeout_ms, 12u);
    EXPECT_EQ(seen.capability_timeout_ms, 13u);
    EXPECT_EQ(seen.engine_log_level, 5u);
    EXPECT_EQ(seen.reserved1, 0u);
    EXPECT_EQ(seen.log != nullptr, c.log_copied) << c.size;
    EXPECT_EQ(seen.log_user_data != nullptr, c.user_data_copied) << c.size;
  }
}

TEST(RouteOperations, AirPlayOperationsRecordTheRuntimesResults) {
  ServiceHandle service;
  FakeIosAirPlayRuntime* airplay = StartFakeAirPlay(service);
  ASSERT_NE(airplay, nullptr);
  EXPECT_EQ(zephcc_service_ios_airplay_disconnect_peer(service, "peer-1"), ZEPHCC_RESULT_NOT_FOUND);
  EXPECT_EQ(service.LastResult(), ZEPHCC_RESULT_NOT_FOUND);
  EXPECT_EQ(airplay->disconnected, "peer-1");
  EXPECT_EQ(zephcc_service_ios_airplay_report_decoder_unavailable(service, "s-2"), ZEPHCC_RESULT_OK);
  EXPECT_EQ(airplay->decoder_unavailable, "s-2");

  auto config = AirPlayConfig();
  airplay->stop_result = ZEPHCC_RESULT_IO_ERROR;
  EXPECT_EQ(zephcc_service_ios_airplay_restart(service, &config), ZEPHCC_RESULT_IO_ERROR)
      << "a failed stop ends the restart";
  EXPECT_EQ(airplay->starts, 1);
  airplay->stop_result = ZEPHCC_RESULT_OK;
  airplay->start_result = ZEPHCC_RESULT_BAD_STATE;
  EXPECT_EQ(zephcc_service_ios_airplay_restart(service, &config), ZEPHCC_RESULT_BAD_STATE);
  EXPECT_EQ(airplay->starts, 2);
  EXPECT_EQ(service.LastResult(), ZEPHCC_RESULT_BAD_STATE);
}

TEST(RouteOperations, DlnaOperationsRecordTheRuntimesResults) {
  ServiceHandle service;
  FakeDlnaRuntime* dlna = StartFakeDlna(service);
  ASSERT_NE(dlna, nullptr);
  EXPECT_EQ(zephcc_service_dlna_start_session(service, "dlna-1"), ZEPHCC_RESULT_BAD_STATE);
  EXPECT_EQ(service.LastResult(), ZEPHCC_RESULT_BAD_STATE);
  EXPECT_EQ(zephcc_service_dlna_close_session(service, "dlna-2"), ZEPHCC_RESULT_OK);
  EXPECT_EQ(dlna->closed, "dlna-2");
  zephcc_dlna_player_feedback_t feedback{};
  feedback.size = sizeof(feedback);
  feedback.session_id = "dlna-1";
  EXPECT_EQ(zephcc_service_dlna_submit_player_feedback(service, &feedback), ZEPHCC_RESULT_CANCELED);
  EXPECT_EQ(service.LastResult(), ZEPHCC_RESULT_CANCELED);
  zephcc_dlna_external_policy_disconnect_t policy{};
  policy.size = sizeof(policy);
  policy.session_id = "dlna-1";
  EXPECT_EQ(zephcc_service_dlna_external_policy_disconnect(service, &policy), ZEPHCC_RESULT_NOT_FOUND);
  auto config = DlnaConfig();
  EXPECT_EQ(zephcc_service_dlna_restart(service, &config), ZEPHCC_RESULT_OK);
  EXPECT_EQ(zephcc_service_dlna_stop(service), ZEPHCC_RESULT_OK);
  EXPECT_EQ(dlna->stops, 1);
}

TEST(RouteOperations, AnUnknownDlnaSessionIsNotFound) {
  ServiceHandle service;
  // DLNA has its own runtime now; an unknown session is simply not found.
  EXPECT_EQ(zephcc_service_dlna_start_session(service, "x"), ZEPHCC_RESULT_NOT_FOUND);
  EXPECT_EQ(service.log().Count(), 1u) << "nothing but the started event";
}

TEST(RouteOperations, AirPlayTerminalEventCancelsOnlyThatSessionsRequests) {
  ServiceHandle service;
  FakeIosAirPlayRuntime* airplay = StartFakeAirPlay(service);
  ASSERT_NE(airplay, nullptr);
  uint64_t first = 0;
  uint64_t second = 0;
  int answered = 0;
  auto handler = [&answered](const zephcc_provider_result_t&) { ++answered; };
  ASSERT_EQ(airplay->Ask(12, "session-A", "device-A", "{}", 30000, handler, &first),
            ZEPHCC_RESULT_OK);
  ASSERT_EQ(airplay->Ask(12, "session-B", "device-B", "{}", 30000, handler, &second),
            ZEPHCC_RESULT_OK);
  airplay->Emit(RuntimeEvent(ZEPHCC_EVENT_STATE, ZEPHCC_ROUTE_IOS_AIRPLAY, "session-A", 11));
  zephcc_provider_result_t answer{};
  answer.size = sizeof(answer);
  answer.request_kind = 12;
  answer.request_id = first;
  EXPECT_EQ(zephcc_service_submit_provider_result(service, &answer), ZEPHCC_RESULT_CANCELED);
  answer.request_id = second;
  EXPECT_EQ(zephcc_service_submit_provider_result(service, &answer), ZEPHCC_RESULT_OK);
  EXPECT_EQ(answered, 1);
}

// --- wireless send provider tables -------------------------------------------------------------

TEST(RouteOperations, ProviderTablesAreRecorded) {
  ServiceHandle service;
  zephcc_wireless_send_outbound_provider_callbacks_t outbound{};
  outbound.size = 48;
  EXPECT_EQ(zephcc_service_set_wireless_send_outbound_provider_callbacks(service, &outbound),
            ZEPHCC_RESULT_OK);
  zephcc_wireless_send_product_provider_callbacks_t product{};
  product.size = 31;
  EXPECT_EQ(zephcc_service_set_wireless_send_product_provider_callbacks(service, &product),
            ZEPHCC_RESULT_INVALID_ARGUMENT);
  EXPECT_EQ(service.LastResult(), ZEPHCC_RESULT_INVALID_ARGUMENT);
  product.size = 32;
  EXPECT_EQ(zephcc_service_set_wireless_send_product_provider_callbacks(service, &product),
            ZEPHCC_RESULT_OK);
  EXPECT_EQ(service.LastResult(), ZEPHCC_RESULT_OK);
}

// --- release -----------------------------------------------------------------------------------

TEST(Release, ReleaseStopsClearsAndDestroysTheRuntimes) {
  std::atomic<bool> destroyed{false};
  auto service = std::make_unique<ServiceHandle>();
  FakeDlnaRuntime* dlna = StartFakeDlna(*service, &destroyed);
  ASSERT_NE(dlna, nullptr);
  service->Release();
  EXPECT_TRUE(destroyed.load());
}

TEST(Release, ASessionKeepsAReleasedServiceUntilItIsDestroyed) {
  std::atomic<bool> destroyed{false};
  ServiceHandle service;
  ASSERT_NE(StartFakeDlna(service, &destroyed), nullptr);
  zephcc_session_create_config_t config{};
  config.size = sizeof(config);
  config.route_type = ZEPHCC_ROUTE_WIRELESS_SEND;
  zephcc_session_t* session = nullptr;
  ASSERT_EQ(zephcc_session_create(service, &config, &session), ZEPHCC_RESULT_OK);
  service.Release();
  EXPECT_FALSE(destroyed.load()) << "the session still holds the service";
  // Every operation on the session now finds a service that is not started.
  EXPECT_EQ(zephcc_session_stop(session), ZEPHCC_RESULT_NOT_INITIALIZED);
  EXPECT_EQ(zephcc_session_cancel(session), ZEPHCC_RESULT_NOT_INITIALIZED);
  zephcc_session_destroy(session);
  EXPECT_TRUE(destroyed.load()) << "the last session took the service with it";
}

TEST(Release, ReleaseFromInsideTheCallbackWaitsUntilTheCallReturns) {
  std::atomic<bool> destroyed{false};
  zephcc_service_config_t config{};
  config.size = sizeof(config);
  zephcc_service_t* service = nullptr;
  ASSERT_EQ(zephcc_service_create(&config, &service), ZEPHCC_RESULT_OK);
  EventLog log;
  zephcc_service_callbacks_t callbacks = log.Callbacks();
  zephcc_service_set_callbacks(service, &callbacks);
  ASSERT_EQ(zephcc::core::SetDlnaRuntimeForTesting(service,
                                                   std::make_unique<FakeDlnaRuntime>(&destroyed)),
            ZEPHCC_RESULT_OK);
  bool destroyed_inside = true;
  log.SetReaction([&](zephcc_service_t* s, const zephcc_event_t& event) {
    if (event.type != ZEPHCC_EVENT_STARTED) return;
    zephcc_service_release(s);
    destroyed_inside = destroyed.load();
  });
  // The started event is delivered inside zephcc_service_start; the host releases the service
  // there. The service outlives the callback and goes when the start returns.
  EXPECT_EQ(zephcc_service_start(service), ZEPHCC_RESULT_OK);
  EXPECT_FALSE(destroyed_inside);
  EXPECT_TRUE(destroyed.load());
}

}  // namespace
}  // namespace zephcc::testing
