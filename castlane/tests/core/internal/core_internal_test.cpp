// Unit tests of the core's internals (linked against castlane_internal): the pieces the public
// interface cannot reach on its own yet (session event delivery, the provider bridge, the relay
// library initialisation with a stand-in lib_init) and the event record helpers.

#include <gtest/gtest.h>

#include <atomic>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

#include "core/event_dispatcher.h"
#include "core/library_frame.h"
#include "core/provider_request_table.h"
#include "core/records/event_record.h"
#include "core/service_context.h"
#include "session/wireless_send/relay_library_init.h"
#include "session/wireless_send/wireless_send_providers.h"
#include "session/wireless_send/wireless_send_runtime.h"
#include "zephcc/zephcc.h"

namespace {

using zephcc::core::EventDispatcher;
using zephcc::core::ProviderRequestTable;
using zephcc::core::ServiceContext;

struct Log {
  std::vector<zephcc_event_t> events;
  static void OnEvent(zephcc_service_t*, const zephcc_event_t* event, void* user_data) {
    static_cast<Log*>(user_data)->events.push_back(*event);
  }
};

zephcc_service_t* NewService(Log* log, bool start = true) {
  zephcc_service_config_t config{};
  config.size = sizeof(config);
  zephcc_service_t* service = nullptr;
  if (zephcc_service_create(&config, &service) != ZEPHCC_RESULT_OK) return nullptr;
  zephcc_service_callbacks_t callbacks{};
  callbacks.size = sizeof(callbacks);
  callbacks.on_event = &Log::OnEvent;
  callbacks.user_data = log;
  zephcc_service_set_callbacks(service, &callbacks);
  if (start) zephcc_service_start(service);
  return service;
}

// --- event record helpers ------------------------------------------------------------------------

TEST(EventRecord, MakeResultAndToErrorInfo) {
  const auto with_null_texts = zephcc::core::MakeResult(8, 1, 2, 3, 4, 1, 0, 1, nullptr, nullptr);
  EXPECT_EQ(with_null_texts.message, "not found");
  EXPECT_EQ(with_null_texts.detail, "");
  zephcc_error_info_t info = zephcc::core::ToErrorInfo(with_null_texts);
  EXPECT_EQ(info.size, 48u);
  EXPECT_EQ(info.code, 8u);
  EXPECT_EQ(info.detail_code, 1u);
  EXPECT_EQ(info.domain, 2u);
  EXPECT_EQ(info.stage, 3u);
  EXPECT_EQ(info.category, 4u);
  EXPECT_EQ(info.retryable, 1u);
  EXPECT_EQ(info.terminal, 0u);
  EXPECT_EQ(info.aux_flag, 1u);
  EXPECT_STREQ(info.message, "not found");
  EXPECT_EQ(info.detail, nullptr) << "an empty detail gives a null pointer";

  const auto with_empty_message = zephcc::core::MakeResult(5, 0, 0, 0, 0, 0, 0, 0, "", "why");
  info = zephcc::core::ToErrorInfo(with_empty_message);
  ASSERT_NE(info.message, nullptr) << "an empty message gives a pointer to an empty text";
  EXPECT_STREQ(info.message, "");
  EXPECT_STREQ(info.detail, "why");
}

TEST(EventRecord, MakeEventIsZeroFilledWithTheOkResultPart) {
  const zephcc_event_t event =
      zephcc::core::MakeEvent(7, ZEPHCC_EVENT_STATE, 5, "a", nullptr, 3, 6, nullptr);
  EXPECT_EQ(event.size, 1336u);
  EXPECT_EQ(event.sequence, 7u);
  EXPECT_EQ(event.error.size, 48u);
  EXPECT_STREQ(event.error.message, "ok");
  const auto* bytes = reinterpret_cast<const unsigned char*>(&event);
  for (size_t i = 136; i < sizeof(event); ++i) ASSERT_EQ(bytes[i], 0u) << "offset " << i;
}

TEST(EventRecord, SteadyNowMsNeverDecreases) {
  uint64_t last = zephcc::core::SteadyNowMs();
  for (int i = 0; i < 10000; ++i) {
    const uint64_t now = zephcc::core::SteadyNowMs();
    ASSERT_GE(now, last);
    last = now;
  }
}

TEST(EventRecord, NextSequenceReturnsTheValueBeforeTheAddition) {
  std::atomic<uint64_t> counter{1};
  EXPECT_EQ(zephcc::core::NextSequence(counter), 1u);
  EXPECT_EQ(zephcc::core::NextSequence(counter), 2u);
  EXPECT_EQ(counter.load(), 3u);
}

// --- dispatcher --------------------------------------------------------------------------------

TEST(Dispatcher, ClearingFromANestedDeliveryOfAnotherDispatcherReturnsAtOnce) {
  EventDispatcher a;
  EventDispatcher b;
  struct Context {
    EventDispatcher* a;
    EventDispatcher* b;
    bool cleared = false;
  } context{&a, &b};
  // A's callback delivers through B; B's callback clears A, whose own call is still running on
  // this thread further down the stack.
  a.SetCallbacks(
      [](zephcc_service_t*, const zephcc_event_t* event, void* user) {
        static_cast<Context*>(user)->b->Deliver(nullptr, *event);
      },
      &context);
  b.SetCallbacks(
      [](zephcc_service_t*, const zephcc_event_t*, void* user) {
        auto* c = static_cast<Context*>(user);
        c->a->ClearCallbacks();
        c->cleared = true;
      },
      &context);
  a.Enable();
  b.Enable();
  zephcc_event_t event{};
  EXPECT_TRUE(a.Deliver(nullptr, event));
  EXPECT_TRUE(context.cleared);
  EXPECT_FALSE(a.Deliver(nullptr, event)) << "cleared";
}

TEST(Dispatcher, DisabledDropsUnlessAskedToPassTheEvent) {
  EventDispatcher dispatcher;
  int calls = 0;
  dispatcher.SetCallbacks(
      [](zephcc_service_t*, const zephcc_event_t*, void* user) { ++*static_cast<int*>(user); },
      &calls);
  zephcc_event_t event{};
  EXPECT_FALSE(dispatcher.Deliver(nullptr, event));
  EXPECT_TRUE(dispatcher.Deliver(nullptr, event, true));
  dispatcher.ClearCallbacks();
  EXPECT_FALSE(dispatcher.Deliver(nullptr, event, true)) << "no callback, nothing passes";
  EXPECT_EQ(calls, 1);
}

// --- library frames ----------------------------------------------------------------------------

TEST(LibraryFrame, DisposalWaitsForTheOutermostFrame) {
  static std::vector<std::string>* order = nullptr;
  std::vector<std::string> seen;
  order = &seen;
  auto dispose = [](void* tag) { order->push_back(static_cast<const char*>(tag)); };
  zephcc::core::DisposeWhenUnwound(dispose, const_cast<char*>("outside"));
  EXPECT_EQ(seen, std::vector<std::string>{"outside"});
  {
    zephcc::core::LibraryFrame outer;
    {
      zephcc::core::LibraryFrame inner;
      zephcc::core::DisposeWhenUnwound(dispose, const_cast<char*>("nested"));
    }
    EXPECT_EQ(seen.size(), 1u) << "the outer frame is still open";
    seen.push_back("outer still open");
  }
  const std::vector<std::string> expected = {"outside", "outer still open", "nested"};
  EXPECT_EQ(seen, expected);
  order = nullptr;
}

// --- provider request table --------------------------------------------------------------------

zephcc_provider_result_t Answer(uint32_t kind, uint64_t id, uint32_t size = 48) {
  zephcc_provider_result_t answer{};
  answer.size = size;
  answer.request_kind = kind;
  answer.request_id = id;
  return answer;
}

TEST(ProviderRequestTable, StatesAndTheirAnswers) {
  ProviderRequestTable table;
  const uint64_t answered = table.Create(12, 4, "a", "b", "c", 1);
  const uint64_t canceled = table.Create(12, 4, "a", "b", "c", 1);
  const uint64_t expired = table.Create(12, 4, "a", "b", "c", 1);
  EXPECT_EQ(answered, 1u);
  EXPECT_EQ(expired, 3u);
  EXPECT_EQ(table.Resolve(Answer(12, answered)), ZEPHCC_RESULT_OK);
  EXPECT_EQ(table.Cancel(canceled), ZEPHCC_RESULT_OK);
  EXPECT_EQ(table.Expire(expired), ZEPHCC_RESULT_OK);
  EXPECT_EQ(table.Resolve(Answer(12, answered)), ZEPHCC_RESULT_ALREADY_EXISTS);
  EXPECT_EQ(table.Resolve(Answer(12, canceled)), ZEPHCC_RESULT_CANCELED);
  EXPECT_EQ(table.Resolve(Answer(12, expired)), ZEPHCC_RESULT_TIMEOUT);
  EXPECT_EQ(table.Resolve(Answer(13, answered)), ZEPHCC_RESULT_INVALID_ARGUMENT)
      << "the kind is checked before the state";
  EXPECT_EQ(table.Resolve(Answer(12, 99)), ZEPHCC_RESULT_NOT_FOUND);
  EXPECT_EQ(table.Cancel(answered), ZEPHCC_RESULT_ALREADY_EXISTS);
  EXPECT_EQ(table.Cancel(canceled), ZEPHCC_RESULT_CANCELED);
  EXPECT_EQ(table.Cancel(expired), ZEPHCC_RESULT_TIMEOUT);
  EXPECT_EQ(table.Cancel(99), ZEPHCC_RESULT_NOT_FOUND);
  EXPECT_EQ(table.MakeRequestEvent(99, nullptr), ZEPHCC_RESULT_INVALID_ARGUMENT);
  zephcc_event_t event;
  EXPECT_EQ(table.MakeRequestEvent(99, &event), ZEPHCC_RESULT_NOT_FOUND);
}

TEST(ProviderRequestTable, TakeCopiesTheAnswerWithItsOwnTexts) {
  ProviderRequestTable table;
  const uint64_t id = table.Create(6, 5, "session", "device", "{}", 0);
  zephcc_provider_result_t answer = Answer(6, id, 41);
  answer.text = "first";
  answer.second_text = "second";
  answer.more_follows = 1;
  ASSERT_EQ(table.Resolve(answer), ZEPHCC_RESULT_OK);
  zephcc::core::PendingProviderRequest copy;
  ASSERT_TRUE(table.Take(id, &copy));
  EXPECT_EQ(copy.state, 0u) << "more follows";
  EXPECT_EQ(copy.first_text, "session");
  ASSERT_NE(copy.answer.text, nullptr);
  EXPECT_EQ(copy.answer.text, copy.answer_text.c_str()) << "points into the copy";
  EXPECT_STREQ(copy.answer.second_text, "second");
  EXPECT_EQ(copy.answer.more_follows, 1u);
  zephcc::core::PendingProviderRequest again = copy;
  EXPECT_EQ(again.answer.second_text, again.answer_second_text.c_str());
  EXPECT_FALSE(table.Take(99, &copy));
}

// --- sessions' event delivery (DeliverEvent) --------------------------------------

TEST(DeliverEvent, ASessionsTerminalEventStillReachesTheHostAfterServiceStop) {
  Log log;
  zephcc_service_t* handle = NewService(&log);
  ASSERT_NE(handle, nullptr);
  ServiceContext* service = ServiceContext::FromHandle(handle);
  ASSERT_EQ(zephcc_service_stop(handle), ZEPHCC_RESULT_OK);
  zephcc_event_t running = service->MakeStateEvent(5, "wireless-1", nullptr, 6, 8, nullptr);
  EXPECT_EQ(service->DeliverEvent(handle, running), ZEPHCC_RESULT_OK);
  EXPECT_EQ(log.events.size(), 1u) << "a running session's events are dropped after stop";
  for (const uint32_t state : {10u, 11u, 12u}) {
    zephcc_event_t ended = service->MakeStateEvent(5, "wireless-1", nullptr, 8, state, nullptr);
    service->DeliverEvent(handle, ended);
    ended.type = ZEPHCC_EVENT_ERROR;
    service->DeliverEvent(handle, ended);
  }
  ASSERT_EQ(log.events.size(), 7u) << "terminal state events and their error copies pass";
  EXPECT_EQ(log.events.back().state, 12u);
  EXPECT_GT(log.events.back().sequence, log.events[1].sequence);
  zephcc_service_clear_callbacks(handle);
  zephcc_event_t ended = service->MakeStateEvent(5, "wireless-1", nullptr, 8, 10, nullptr);
  service->DeliverEvent(handle, ended);
  EXPECT_EQ(log.events.size(), 7u) << "without callbacks nothing passes";
  zephcc_service_release(handle);
}

TEST(DeliverEvent, StampsSequenceAndTime) {
  Log log;
  zephcc_service_t* handle = NewService(&log);
  ServiceContext* service = ServiceContext::FromHandle(handle);
  zephcc_event_t event = zephcc::core::MakeEvent(0, ZEPHCC_EVENT_STATE, 1, "s", nullptr, 0, 3, nullptr);
  event.timestamp_ms = 0;
  event.sequence = 0;
  service->DeliverEvent(handle, event);
  event.timestamp_ms = 42;
  service->DeliverEvent(handle, event);
  ASSERT_EQ(log.events.size(), 3u);
  EXPECT_EQ(log.events[1].sequence, 2u);
  EXPECT_NE(log.events[1].timestamp_ms, 0u);
  EXPECT_EQ(log.events[2].sequence, 3u);
  EXPECT_EQ(log.events[2].timestamp_ms, 42u);
  zephcc_service_release(handle);
}

TEST(ProviderRequests, CancelByOwnerMatchesEitherKey) {
  Log log;
  zephcc_service_t* handle = NewService(&log);
  ServiceContext* service = ServiceContext::FromHandle(handle);
  int calls = 0;
  auto handler = [&calls](const zephcc_provider_result_t&) { ++calls; };
  uint64_t by_first = 0;
  uint64_t by_key = 0;
  uint64_t other = 0;
  ASSERT_EQ(service->RequestProvider(handle, 6, 5, "owner", "d", "{}", 0, handler, &by_first,
                                     nullptr, nullptr),
            ZEPHCC_RESULT_OK);
  ASSERT_EQ(service->RequestProvider(handle, 6, 6, "peer", "d", "{}", 0, handler, &by_key, "owner",
                                     nullptr),
            ZEPHCC_RESULT_OK);
  ASSERT_EQ(service->RequestProvider(handle, 6, 6, "else", "d", "{}", 0, handler, &other, nullptr,
                                     nullptr),
            ZEPHCC_RESULT_OK);
  service->FailPendingProviderRequest("owner");
  uint32_t state = 0;
  ASSERT_TRUE(service->ProviderRequestState(by_first, &state));
  EXPECT_EQ(state, 2u);
  ASSERT_TRUE(service->ProviderRequestState(by_key, &state));
  EXPECT_EQ(state, 2u);
  ASSERT_TRUE(service->ProviderRequestState(other, &state));
  EXPECT_EQ(state, 0u);
  EXPECT_EQ(calls, 0);
  // A decorator sees the finished event before delivery.
  uint64_t decorated = 0;
  ASSERT_EQ(service->RequestProvider(handle, 6, 6, "x", "", "", 0, handler, &decorated, nullptr,
                                     [](zephcc_event_t& event) { event.route_identity.size = 224; }),
            ZEPHCC_RESULT_OK);
  EXPECT_EQ(log.events.back().route_identity.size, 224u);
  zephcc_service_release(handle);
}

// --- wireless send providers -------------------------------------------------------------------

class RecordingWirelessRuntime final : public zephcc::session::wireless_send::WirelessSendDefaultRuntime {
 public:
  zephcc_result_e HandleP2pMessage(const std::string&, const std::string&, const std::string&) override {
    return ZEPHCC_RESULT_UNSUPPORTED;
  }
  bool IsCommandChannelOpen(const std::string&) override { return false; }
  zephcc_result_e SendRawCommand(const std::string&, const std::string&, const zephcc_raw_command_t&,
                                 zephcc_command_receipt_t*) override {
    return ZEPHCC_RESULT_UNSUPPORTED;
  }
  zephcc_result_e SendVideoPacket(const std::string&, const std::string&,
                                  const zephcc_video_packet_t&) override {
    return ZEPHCC_RESULT_UNSUPPORTED;
  }
  zephcc_result_e SendAudioPacket(const std::string&, const std::string&,
                                  const zephcc_audio_packet_t&) override {
    return ZEPHCC_RESULT_UNSUPPORTED;
  }
  void SetEventCallback(EventCallback) override {}
  zephcc_result_e Start(const zephcc::session::wireless_send::WirelessSendPublicStartRequest&,
                        zephcc::session::wireless_send::WirelessSendPublicResult*) override {
    return ZEPHCC_RESULT_UNSUPPORTED;
  }
  zephcc_result_e Stop(const zephcc::core::SessionSnapshot&,
                       zephcc::session::wireless_send::WirelessSendPublicResult*) override {
    return ZEPHCC_RESULT_UNSUPPORTED;
  }
  zephcc_result_e Cancel(const zephcc::core::SessionSnapshot&,
                         zephcc::session::wireless_send::WirelessSendPublicResult*) override {
    return ZEPHCC_RESULT_UNSUPPORTED;
  }
  zephcc_result_e SetOutboundProviders(
      const zephcc::session::wireless_send::WirelessSendProviderSet& set) override {
    if (refuse != ZEPHCC_RESULT_OK) return refuse;
    providers = set;
    return ZEPHCC_RESULT_OK;
  }
  zephcc::session::wireless_send::WirelessSendProviderSet providers;
  zephcc_result_e refuse = ZEPHCC_RESULT_OK;
};

struct HostProviders {
  std::string tag;
  uint32_t preset_size = 0;
  std::string target;
  std::string payload;
  uint32_t request_size = 0;
  static zephcc_result_e Credentials(void* user, zephcc_wireless_send_credentials_t* out) {
    auto* self = static_cast<HostProviders*>(user);
    self->preset_size = out->size;
    out->user_name = self->tag.c_str();
    out->password = "secret";
    out->srp_user_name = nullptr;
    out->srp_salt_base64 = "c2FsdA==";
    out->srp_verifier_base64 = "dmVyaWZpZXI=";
    return ZEPHCC_RESULT_OK;
  }
  static zephcc_result_e Mqtt(void* user, const zephcc_wireless_send_mqtt_send_request_t* request) {
    auto* self = static_cast<HostProviders*>(user);
    self->request_size = request->size;
    self->target = request->target;
    self->payload = request->payload;
    return ZEPHCC_RESULT_TIMEOUT;
  }
};

TEST(WirelessSendProviders, TheLastAcceptedTableWinsAndBridgesCallTheHost) {
  Log log;
  zephcc_service_t* handle = NewService(&log);
  ServiceContext* service = ServiceContext::FromHandle(handle);
  auto runtime = std::make_unique<RecordingWirelessRuntime>();
  RecordingWirelessRuntime* recording = runtime.get();
  service->ReplaceWirelessSendRuntime(std::move(runtime));

  HostProviders outbound_host;
  outbound_host.tag = "outbound";
  zephcc_wireless_send_outbound_provider_callbacks_t outbound{};
  outbound.size = 48;
  outbound.user_data = &outbound_host;
  outbound.get_credentials = &HostProviders::Credentials;
  outbound.send_mqtt = &HostProviders::Mqtt;
  ASSERT_EQ(zephcc_service_set_wireless_send_outbound_provider_callbacks(handle, &outbound),
            ZEPHCC_RESULT_OK);
  ASSERT_NE(recording->providers.credentialProvider, nullptr);
  EXPECT_EQ(recording->providers.desktopDialProvider, nullptr);
  EXPECT_EQ(recording->providers.relayServerProvider, nullptr);
  zephcc::session::wireless_send::DesktopSessionDialCredentials credentials;
  ASSERT_EQ(recording->providers.credentialProvider->CreateCredentials(&credentials),
            ZEPHCC_RESULT_OK);
  EXPECT_EQ(outbound_host.preset_size, 48u);
  EXPECT_EQ(credentials.userName, "outbound");
  EXPECT_EQ(credentials.password, "secret");
  EXPECT_EQ(credentials.userN, "");
  EXPECT_EQ(credentials.userS, "c2FsdA==");
  EXPECT_EQ(credentials.userV, "dmVyaWZpZXI=");
  EXPECT_EQ(recording->providers.mqttSender->SendMqttMessage("peer", "{\"m\":1}"),
            ZEPHCC_RESULT_TIMEOUT);
  EXPECT_EQ(outbound_host.request_size, 24u);
  EXPECT_EQ(outbound_host.target, "peer");
  EXPECT_EQ(outbound_host.payload, "{\"m\":1}");

  HostProviders product_host;
  product_host.tag = "product";
  zephcc_wireless_send_product_provider_callbacks_t product{};
  product.size = 32;
  product.user_data = &product_host;
  product.get_credentials = &HostProviders::Credentials;
  ASSERT_EQ(zephcc_service_set_wireless_send_product_provider_callbacks(handle, &product),
            ZEPHCC_RESULT_OK);
  EXPECT_EQ(service->ProviderBridge(),
            static_cast<zephcc::session::wireless_send::WirelessSendOutboundProviderBridge*>(
                recording->providers.credentialProvider));
  ASSERT_EQ(recording->providers.credentialProvider->CreateCredentials(&credentials),
            ZEPHCC_RESULT_OK);
  EXPECT_EQ(credentials.userName, "product") << "the product table replaced the outbound one";
  EXPECT_EQ(recording->providers.mqttSender->SendMqttMessage("a", "b"),
            ZEPHCC_RESULT_INVALID_ARGUMENT)
      << "no MQTT function in this table";

  // A table the runtime refuses leaves the previous bridge in place.
  auto* kept = service->ProviderBridge();
  recording->refuse = ZEPHCC_RESULT_BAD_STATE;
  EXPECT_EQ(zephcc_service_set_wireless_send_outbound_provider_callbacks(handle, &outbound),
            ZEPHCC_RESULT_BAD_STATE);
  EXPECT_EQ(zephcc_service_get_last_result(handle), ZEPHCC_RESULT_BAD_STATE);
  EXPECT_EQ(service->ProviderBridge(), kept);
  zephcc_service_release(handle);
}

TEST(WirelessSendProviders, BridgeCheckOrder) {
  zephcc_wireless_send_product_provider_callbacks_t table{};
  table.size = 32;
  zephcc::session::wireless_send::WirelessSendOutboundProviderBridge bridge(table);
  zephcc::session::wireless_send::DesktopSessionDialCredentials credentials;
  EXPECT_EQ(bridge.CreateCredentials(&credentials), ZEPHCC_RESULT_INVALID_ARGUMENT);
  EXPECT_EQ(bridge.CreateCredentials(nullptr), ZEPHCC_RESULT_INVALID_ARGUMENT);
  table.get_credentials = [](void*, zephcc_wireless_send_credentials_t* out) {
    out->user_name = "changed";
    return ZEPHCC_RESULT_ACCESS_DENIED;
  };
  zephcc::session::wireless_send::WirelessSendOutboundProviderBridge refusing(table);
  credentials.userName = "kept";
  EXPECT_EQ(refusing.CreateCredentials(&credentials), ZEPHCC_RESULT_ACCESS_DENIED);
  EXPECT_EQ(credentials.userName, "kept") << "a refusal leaves the record as it was";
}

// --- relay library initialisation ------------------------------------------------------------

std::vector<std::string>* g_lib_init_calls = nullptr;
int32_t g_lib_init_result = 0;

int32_t FakeLibInit(const char* json) {
  g_lib_init_calls->push_back(json);
  return g_lib_init_result;
}

class RelayLibrary : public ::testing::Test {
 protected:
  void SetUp() override {
    g_lib_init_calls = &calls_;
    g_lib_init_result = 0;
    previous_ = zephcc::session::wireless_send::SetRelayLibInitFunction(&FakeLibInit);
    zephcc::session::wireless_send::ResetRelayLibraryForTesting();
  }
  void TearDown() override {
    zephcc::session::wireless_send::SetRelayLibInitFunction(previous_);
    zephcc::session::wireless_send::ResetRelayLibraryForTesting();
    g_lib_init_calls = nullptr;
  }
  std::vector<std::string> calls_;
  zephcc::session::wireless_send::RelayLibInitFunction previous_ = nullptr;
};

TEST_F(RelayLibrary, OncePerProcessWithTheSameValues) {
  zephcc_relay_library_config_t config{};
  config.size = sizeof(config);
  config.debug = 1;
  config.app_name = "Zeph \"Lumiray\"";
  config.log_dir = "/tmp/logs\\x";
  int32_t out = 0;
  g_lib_init_result = 0;
  EXPECT_EQ(zephcc_configure_relay_library(&config, &out), ZEPHCC_RESULT_INTERNAL_ERROR);
  EXPECT_EQ(out, 0);
  g_lib_init_result = 17;
  EXPECT_EQ(zephcc_configure_relay_library(&config, &out), ZEPHCC_RESULT_OK) << "tries again";
  EXPECT_EQ(out, 17);
  ASSERT_EQ(calls_.size(), 2u);
  EXPECT_EQ(calls_[1],
            "{\"isdebug\":true,\"appName\":\"Zeph \\\"Lumiray\\\"\",\"log_dir\":\"/tmp/logs\\\\x\"}");

  g_lib_init_result = 99;
  out = 0;
  EXPECT_EQ(zephcc_configure_relay_library(&config, &out), ZEPHCC_RESULT_OK);
  EXPECT_EQ(out, 17) << "the stored result of the first call";
  EXPECT_EQ(calls_.size(), 2u) << "lib_init is not called again";

  zephcc_relay_library_config_t other = config;
  other.app_name = "Other";
  out = 5;
  EXPECT_EQ(zephcc_configure_relay_library(&other, &out), ZEPHCC_RESULT_ALREADY_EXISTS);
  EXPECT_EQ(out, 0);
  other = config;
  other.debug = 0;
  EXPECT_EQ(zephcc_configure_relay_library(&other, &out), ZEPHCC_RESULT_ALREADY_EXISTS);

  int32_t version = 0;
  EXPECT_EQ(zephcc::session::wireless_send::EnsureRelayLibraryInitialized(&version),
            ZEPHCC_RESULT_OK);
  EXPECT_EQ(version, 17);
}

TEST_F(RelayLibrary, NullTextsAreEmptyAndTheDefaultsComeFromEnsure) {
  g_lib_init_result = 3;
  int32_t version = 0;
  EXPECT_EQ(zephcc::session::wireless_send::EnsureRelayLibraryInitialized(&version),
            ZEPHCC_RESULT_OK);
  EXPECT_EQ(version, 3);
  ASSERT_EQ(calls_.size(), 1u);
  EXPECT_EQ(calls_[0], "{\"isdebug\":false,\"appName\":\"CastlaneSDK\",\"log_dir\":\"\"}");
  zephcc_relay_library_config_t config{};
  config.size = sizeof(config);
  config.app_name = "CastlaneSDK";
  int32_t out = 0;
  EXPECT_EQ(zephcc_configure_relay_library(&config, &out), ZEPHCC_RESULT_OK);
  EXPECT_EQ(out, 3);
  config.log_dir = "/var/log";
  EXPECT_EQ(zephcc_configure_relay_library(&config, &out), ZEPHCC_RESULT_ALREADY_EXISTS);
}

}  // namespace
