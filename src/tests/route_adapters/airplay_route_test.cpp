// The AirPlay route adapters against scripted library events and a fake library table.

#include <gtest/gtest.h>

#include <QJsonDocument>
#include <QJsonObject>
#include <QSignalSpy>
#include <QThread>

#include <limits>

#include "fake_castlane.h"
#include "mgr/provider_thread.h"
#include "rtmp_events.h"
#include "sdkAdapter/iosAirplay/castlane_sdk_ios_airplay_route_cutover_adapter.h"
#include "sdkAdapter/iosAirplay/ios_airplay_receiver_initialization.h"
#include "sdkAdapter/owned_zephcc_event.h"
#include "testsupport/child_process.h"

namespace {

using namespace castlane_sdk_ios_airplay;
namespace fake = fake_castlane;
using Adapter = CastlaneSdkIosAirPlayReceiverSessionAdapter;

constexpr const char* kAdmissionJson =
    R"({"connectionId":"c1","sessionId":"s1","deviceId":"AA:BB","model":"iPhone14,2","name":"Phone","duplicateKey":"AA:BB"})";

zephcc_event_t airPlayEvent(uint32_t type, const char* session = "s1", const char* device = "AA:BB") {
  zephcc_event_t event{};
  event.size = sizeof(event);
  event.type = type;
  event.route = ZEPHCC_ROUTE_IOS_AIRPLAY;
  event.session_key = session;
  event.peer_key = device;
  event.error.size = 48;
  event.error.message = "ok";
  event.ios_airplay.size = 120;
  return event;
}

zephcc_event_t stateEvent(uint32_t state, const char* session = "s1") {
  auto event = airPlayEvent(ZEPHCC_EVENT_STATE, session);
  event.state = state;
  return event;
}

zephcc_event_t question(uint32_t kind, uint64_t id, const char* json) {
  auto event = airPlayEvent(ZEPHCC_EVENT_PROVIDER_REQUEST);
  event.request_kind = kind;
  event.request_id = id;
  event.request_payload = json;
  return event;
}

zephcc_event_t mediaEvent(uint32_t kind, const void* data = nullptr, uint64_t length = 0, uint32_t codec = 0) {
  auto event = airPlayEvent(ZEPHCC_EVENT_MEDIA_PACKET);
  event.ios_airplay.event_kind = kind;
  event.media.data = data;
  event.media.length = length;
  event.media.param3 = codec;
  return event;
}

IosAirPlayPolicyHooks allowingHooks() {
  IosAirPlayPolicyHooks hooks;
  hooks.serviceStarted = [] { return true; };
  hooks.clientUpdateRequired = [] { return false; };
  hooks.clientVersionLimited = [] { return false; };
  hooks.userSignedIn = [] { return true; };
  hooks.castingAllowed = [] { return true; };
  hooks.deviceCastingOverWire = [](const QString&) { return false; };
  return hooks;
}

class AirPlayTest : public ::testing::Test {
 protected:
  void SetUp() override {
    rtmp_test::application();
    fake::reset();
  }
};

TEST_F(AirPlayTest, AdmissionPrechecksAnswerWithStatusCodeAndText) {
  struct Case {
    const char* what;
    std::function<void(IosAirPlayPolicyHooks&)> change;
    int status;
    int code;
    const char* text;
  };
  const Case cases[] = {
      {"hook missing", [](auto& h) { h.castingAllowed = nullptr; }, 100, 0, "ios airplay admission hooks unavailable"},
      {"not started before update", [](auto& h) {
         h.serviceStarted = [] { return false; };
         h.clientUpdateRequired = [] { return true; };
       }, 9, 0, "ios airplay service is not started"},
      {"update first", [](auto& h) { h.clientUpdateRequired = [] { return true; }; }, 10, 8, "ios airplay admission denied"},
      {"version limited", [](auto& h) { h.clientVersionLimited = [] { return true; }; }, 10, 10004,
       "ios airplay admission denied"},
      {"signed out", [](auto& h) { h.userSignedIn = [] { return false; }; }, 10, 40, "ios airplay admission denied"},
      {"casting off", [](auto& h) { h.castingAllowed = [] { return false; }; }, 10, 41, "ios airplay admission denied"},
      {"on a cable", [](auto& h) { h.deviceCastingOverWire = [](const QString& key) { return key == "AA:BB"; }; }, 10,
       10003, "ios airplay admission denied"},
  };
  for (const Case& c : cases) {
    CastlaneSdkIosAirPlayManagerProviderBridge bridge;
    IosAirPlayPolicyHooks hooks = allowingHooks();
    c.change(hooks);
    bridge.setPolicyHooks(hooks);
    QSignalSpy results(&bridge, &CastlaneSdkIosAirPlayManagerProviderBridge::signalProviderResultReady);
    QSignalSpy updates(&bridge, &CastlaneSdkIosAirPlayManagerProviderBridge::signalManagerUpdate);
    QSignalSpy handoffs(&bridge, &CastlaneSdkIosAirPlayManagerProviderBridge::signalSessionHandoffRequested);
    EXPECT_TRUE(bridge.handleProviderRequest(question(12, 7, kAdmissionJson))) << c.what;
    ASSERT_EQ(results.count(), 1) << c.what;
    const auto result = results.at(0).at(0).value<IosAirPlayProviderResult>();
    EXPECT_EQ(result.status, c.status) << c.what;
    EXPECT_EQ(result.appCompatibleCode, c.code) << c.what;
    EXPECT_EQ(result.message, c.text) << c.what;
    ASSERT_EQ(updates.count(), 1) << c.what;
    const auto update = updates.at(0).at(0).value<IosAirPlayManagerUpdate>();
    EXPECT_EQ(update.state, 6) << c.what;
    EXPECT_EQ(update.action, c.code != 0 ? IosAirPlayManagerAction::ServiceError : IosAirPlayManagerAction::None)
        << c.what;
    EXPECT_EQ(handoffs.count(), 0) << c.what;
  }

  // Payload problems and duplicates.
  CastlaneSdkIosAirPlayManagerProviderBridge bridge;
  bridge.setPolicyHooks(allowingHooks());
  QSignalSpy results(&bridge, &CastlaneSdkIosAirPlayManagerProviderBridge::signalProviderResultReady);
  auto noSession = question(12, 1, R"({"deviceId":"AA:BB"})");
  noSession.session_key = nullptr;
  bridge.handleProviderRequest(noSession);
  EXPECT_EQ(results.last().at(0).value<IosAirPlayProviderResult>().message, "invalid ios airplay admission payload");
  bridge.handleProviderRequest(question(12, 2, kAdmissionJson));  // admitted, waiting for its hand-over
  bridge.handleProviderRequest(question(12, 3, kAdmissionJson));
  EXPECT_EQ(results.last().at(0).value<IosAirPlayProviderResult>().status, 7);
  EXPECT_EQ(bridge.pendingAdmissionCount(), 1);
  EXPECT_TRUE(bridge.hasPendingAdmission("s1"));
  bridge.reset();
  EXPECT_EQ(bridge.pendingAdmissionCount(), 0);
  EXPECT_FALSE(bridge.acknowledgeSessionHandoff("s1", true, 0, {}));
}

TEST_F(AirPlayTest, CapabilityAnswerFollowsThePolicyAndTheModel) {
  struct Case {
    const char* json;
    int nativeWidth;
    int nativeHeight;
    int limit;
    int fpsCap;
    int size;
    int fps;
  };
  const Case cases[] = {
      {R"({"deviceId":"AA:BB","model":"iPhone14,2","defaultWidth":1920,"defaultHeight":1080,"defaultMaxFps":60})", 2532,
       1170, 720, 30, 1558, 30},
      {R"({"model":"iPhone14,2"})", 2532, 1170, 1080, 0, 2337, 30},
      {R"({"model":"iPhone14,2"})", 2532, 1170, 0, 0, 2532, 30},
      {R"({"model":"unknown"})", -1, -1, 0, 0, 2560, 30},
      {R"({"model":"unknown"})", -1, -1, 720, 0, 720, 30},
  };
  for (const Case& c : cases) {
    CastlaneSdkIosAirPlayManagerProviderBridge bridge;
    IosAirPlayPolicyHooks hooks = allowingHooks();
    hooks.clarityLevel = [](const QString&) { return 2; };
    hooks.fpsLevel = [](const QString&) { return 1; };
    hooks.mediaPolicy = [&c](int fpsId, int qualityId) {
      EXPECT_EQ(fpsId, 30);
      EXPECT_EQ(qualityId, 30);
      return IosAirPlayMediaPolicyResult{c.fpsCap, 0, c.limit};
    };
    hooks.resolutionForModel = [&c](const QString&) { return IosAirPlayResolution{c.nativeWidth, c.nativeHeight}; };
    bridge.setPolicyHooks(hooks);
    QSignalSpy results(&bridge, &CastlaneSdkIosAirPlayManagerProviderBridge::signalProviderResultReady);
    ASSERT_TRUE(bridge.handleProviderRequest(question(13, 9, c.json)));
    const auto result = results.at(0).at(0).value<IosAirPlayProviderResult>();
    EXPECT_EQ(result.kind, 13u);
    EXPECT_EQ(result.status, 0);
    const QJsonObject answer = QJsonDocument::fromJson(result.payload).object();
    EXPECT_EQ(answer.value("width").toInt(), c.size) << c.json << " limit " << c.limit;
    EXPECT_EQ(answer.value("height").toInt(), c.size) << c.json;
    EXPECT_EQ(answer.value("maxFps").toInt(), c.fps) << c.json;
  }
  // Without a text the defaults are answered and no hook is asked.
  CastlaneSdkIosAirPlayManagerProviderBridge bridge;
  IosAirPlayPolicyHooks hooks = allowingHooks();
  bool asked = false;
  hooks.clarityLevel = [&](const QString&) { asked = true; return 1; };
  hooks.fpsLevel = [&](const QString&) { asked = true; return 1; };
  hooks.mediaPolicy = [&](int, int) { asked = true; return IosAirPlayMediaPolicyResult{}; };
  hooks.resolutionForModel = [&](const QString&) { asked = true; return IosAirPlayResolution{}; };
  bridge.setPolicyHooks(hooks);
  QSignalSpy results(&bridge, &CastlaneSdkIosAirPlayManagerProviderBridge::signalProviderResultReady);
  bridge.handleProviderRequest(question(13, 10, nullptr));
  EXPECT_EQ(results.at(0).at(0).value<IosAirPlayProviderResult>().payload,
            QByteArray(R"({"height":1440,"maxFps":30,"width":2560})"));
  EXPECT_FALSE(asked);
}

castlane_sdk_ios_airplay::CastlaneSdkIosAirPlayRouteCutoverApi fakeApi() {
  return {&fake::serviceCreate,        &fake::serviceStart,         &fake::serviceStop,
          &fake::serviceRelease,       &fake::serviceSetCallbacks,  &fake::serviceClearCallbacks,
          &fake::submitProviderResult, &fake::serviceGetLastError,  &fake::airPlayStart,
          &fake::airPlayStop,          &fake::airPlayRestart,       &fake::airPlayDisconnectPeer,
          &fake::airPlayDecoderUnavailable, &fake::airPlayCapabilities, &fake::resultMessage};
}

const IosAirPlayRouteConfig kConfig{QStringLiteral("Zeph test receiver"), QString(), {30, 10, 30000, 3000}, 6};

TEST_F(AirPlayTest, AdmissionIsAnsweredFromTheProviderThreadAfterTheHandover) {
  ProviderThread provider(QStringLiteral("airplay_provider_thread"));
  provider.start();
  CastlaneSdkIosAirPlayRouteCutoverAdapter route(fakeApi());
  route.setProviderResultDispatcher(provider.dispatcher());
  route.setPolicyHooks(allowingHooks());
  QStringList order;
  Adapter* received = nullptr;
  route.setReceiverInitializer([&](Adapter* adapter, const CastScreen::TargetDevice& device) {
    order.append(QStringLiteral("initializer %1").arg(device.deviceId));
    {
      std::lock_guard lock(fake::state().mutex);
      EXPECT_TRUE(fake::state().answers.empty()) << "no answer before the receiver exists";
    }
    received = adapter;
    return true;
  });
  QObject::connect(&route, &CastlaneSdkIosAirPlayRouteCutoverAdapter::signalManagerUpdate,
                   [&](const IosAirPlayManagerUpdate& update) {
                     order.append(QStringLiteral("update %1").arg(update.state));
                   });
  ASSERT_TRUE(route.start(kConfig));
  EXPECT_TRUE(route.isStarted());
  fake::deliver(question(12, 5, kAdmissionJson));
  ASSERT_TRUE(zeph::testing::waitUntil([] {
    std::lock_guard lock(fake::state().mutex);
    return !fake::state().answers.empty();
  }, std::chrono::seconds(10)));
  EXPECT_EQ(order, (QStringList{"update 2", "initializer AA:BB"}));
  {
    std::lock_guard lock(fake::state().mutex);
    const auto& answer = fake::state().answers.front();
    EXPECT_EQ(answer.status, 0u);
    EXPECT_EQ(answer.text, "retained receiver ready");
    EXPECT_EQ(answer.thread, "airplay_provider_thread");
  }
  ASSERT_NE(received, nullptr);
  EXPECT_EQ(received->initialization().device.connectType, 3);
  QSignalSpy videoData(received, &Adapter::signalVideoData);
  QSignalSpy finished(received, &Adapter::signalSessionFinished);

  // A state-8 event makes the session casting once.
  QSignalSpy updates(&route, &CastlaneSdkIosAirPlayRouteCutoverAdapter::signalManagerUpdate);
  fake::deliver(stateEvent(8));
  fake::deliver(stateEvent(8));
  ASSERT_EQ(updates.count(), 2);
  const auto casting = updates.at(0).at(0).value<IosAirPlayManagerUpdate>();
  EXPECT_EQ(casting.state, 4);
  EXPECT_TRUE(casting.startDetailUpload);
  EXPECT_GT(casting.device.startTime, 0);
  EXPECT_TRUE(updates.at(1).at(0).value<IosAirPlayManagerUpdate>().suppressed);
  EXPECT_TRUE(route.hasAnySession());

  const char frame[] = "\0\0\0\x01\x65" "frame";
  fake::deliver(mediaEvent(18, frame, sizeof(frame) - 1, 1));
  ASSERT_EQ(videoData.count(), 1);
  EXPECT_EQ(videoData.at(0).at(0).toByteArray(), QByteArray(frame, sizeof(frame) - 1));

  // TEARDOWN: the terminal state ends the session once.
  fake::deliver(stateEvent(10));
  EXPECT_EQ(finished.count(), 1);
  const auto ended = updates.last().at(0).value<IosAirPlayManagerUpdate>();
  EXPECT_TRUE(ended.sessionFinished && ended.sessionRemoved && ended.checkHostName && ended.stopTelemetry);
  EXPECT_TRUE(ended.noOtherActiveSession);
  EXPECT_FALSE(route.hasAnySession());
  fake::deliver(stateEvent(9));
  EXPECT_TRUE(updates.last().at(0).value<IosAirPlayManagerUpdate>().closedSessionEvent);

  // After the manager cleared the dispatcher, late answers are dropped.
  route.setProviderResultDispatcher({});
  fake::deliver(question(13, 6, "{}"));
  QCoreApplication::processEvents();
  {
    std::lock_guard lock(fake::state().mutex);
    EXPECT_EQ(fake::state().answers.size(), 1u);
  }
  route.stop();
}

TEST_F(AirPlayTest, HandoverForASessionStillHeldIsRefusedAtOnce) {
  CastlaneSdkIosAirPlayManagerProviderBridge provider;
  provider.setPolicyHooks(allowingHooks());
  CastlaneSdkIosAirPlayReceiverMediaBridge media(&provider);
  media.setReceiverInitializer([](Adapter*, const CastScreen::TargetDevice&) { return true; });
  QSignalSpy results(&provider, &CastlaneSdkIosAirPlayManagerProviderBridge::signalProviderResultReady);
  provider.handleProviderRequest(question(12, 1, kAdmissionJson));
  ASSERT_EQ(media.activeSessionCount(), 1);
  // The provider forgets the session (its route restarted) while the receiver is still held.
  provider.reset();
  provider.handleProviderRequest(question(12, 2, kAdmissionJson));
  ASSERT_EQ(results.count(), 2) << "answered at once, not left to the library's time-out";
  const auto refused = results.at(1).at(0).value<IosAirPlayProviderResult>();
  EXPECT_EQ(refused.status, 10);
  EXPECT_EQ(refused.requestId, 2u);
  EXPECT_EQ(media.activeSessionCount(), 1) << "the held receiver stays";
  EXPECT_EQ(provider.pendingAdmissionCount(), 0);

  // A hand-over whose device has no id fails configuration.
  CastlaneSdkIosAirPlayManagerProviderBridge other;
  other.setPolicyHooks(allowingHooks());
  CastlaneSdkIosAirPlayReceiverMediaBridge otherMedia(&other);
  QSignalSpy otherResults(&other, &CastlaneSdkIosAirPlayManagerProviderBridge::signalProviderResultReady);
  other.handleProviderRequest(question(12, 3, kAdmissionJson));
  EXPECT_EQ(otherResults.last().at(0).value<IosAirPlayProviderResult>().message,
            "retained receiver initialization failed");
}

TEST_F(AirPlayTest, SessionAdapterTurnsMediaEventsIntoReceiverSignals) {
  Adapter adapter;
  IosAirPlayAdmissionFacts facts;
  facts.sessionId = "s1";
  CastScreen::TargetDevice device;
  EXPECT_FALSE(adapter.configure(facts, device)) << "no device id";
  device.deviceId = "AA:BB";
  ASSERT_TRUE(adapter.configure(facts, device));
  QSignalSpy codecs(&adapter, &Adapter::signalVideoCodec);
  QSignalSpy video(&adapter, &Adapter::signalVideoData);
  QSignalSpy modes(&adapter, &Adapter::signalCastModeChanged);
  QSignalSpy volume(&adapter, &Adapter::signalAudioSetVolume);
  QSignalSpy artwork(&adapter, &Adapter::signalAudioArtwork);

  const char frame[] = "frame";
  adapter.handleSdkEvent(mediaEvent(18, frame, 5, 0));  // no codec known yet: dropped
  EXPECT_EQ(video.count(), 0);
  EXPECT_EQ(codecs.last().at(0).toInt(), 0);
  adapter.handleSdkEvent(mediaEvent(14, nullptr, 0, 2));
  adapter.handleSdkEvent(mediaEvent(18, frame, 5, 0));
  EXPECT_EQ(video.count(), 1);
  // A payload longer than a signed 32-bit length is dropped whole, never cut.
  adapter.handleSdkEvent(mediaEvent(18, frame, uint64_t{1} << 32 | 5, 2));
  EXPECT_EQ(video.count(), 1);
  adapter.handleSdkEvent(mediaEvent(8, frame, 5));
  adapter.handleSdkEvent(mediaEvent(18, frame, 5, 2));
  QList<int> modeValues;
  for (const auto& args : modes) modeValues.append(args.at(0).toInt());
  EXPECT_EQ(modeValues, (QList<int>{1, 2, 1}));
  auto quiet = mediaEvent(7);
  quiet.ios_airplay.volume = 0.0f;
  adapter.handleSdkEvent(quiet);
  adapter.handleSdkEvent(mediaEvent(9));
  EXPECT_EQ(volume.count(), 1);
  EXPECT_EQ(artwork.count(), 0);
  // Another session's event is not taken even from the same device.
  auto foreign = mediaEvent(18, frame, 5, 2);
  foreign.session_key = "s2";
  EXPECT_FALSE(adapter.handleSdkEvent(foreign));

  adapter.requestClose();
  EXPECT_TRUE(adapter.isTerminal());
  EXPECT_TRUE(adapter.locallyClosed());
  EXPECT_TRUE(adapter.handleSdkEvent(mediaEvent(18, frame, 5, 2)));
  EXPECT_EQ(video.count(), 2) << "nothing after the close";

  IosAirPlayReceiverInitialization initialization = adapter.initialization();
  QList<IosAirPlayReceiverInitOperation> steps;
  ASSERT_TRUE(buildReceiverInitializationOperations(initialization, &steps));
  ASSERT_EQ(steps.size(), 8);
  EXPECT_EQ(steps[2], (IosAirPlayReceiverInitOperation{2, 3, 3}));
  EXPECT_EQ(steps[4], (IosAirPlayReceiverInitOperation{4, 20, 0}));
}

TEST_F(AirPlayTest, EventCopyKeepsOnlyPayloadsAReceiverCanTake) {
  const char bytes[] = "abc";
  auto event = mediaEvent(18, bytes, 3, 1);
  auto kept = castlane_sdk::OwnedZephccEvent::copy(event, {ZEPH_EVENT_COMMON_TEXTS}, true);
  ASSERT_NE(kept->event().media.data, nullptr);
  EXPECT_NE(kept->event().media.data, static_cast<const void*>(bytes));
  EXPECT_EQ(kept->event().media.length, 3u);
  EXPECT_EQ(std::string(static_cast<const char*>(kept->event().media.data), 3), "abc");
  EXPECT_EQ(std::string(kept->event().session_key), "s1");
  EXPECT_NE(kept->event().session_key, event.session_key);
  event.media.length = uint64_t{std::numeric_limits<int32_t>::max()} + 1;  // never read
  auto dropped = castlane_sdk::OwnedZephccEvent::copy(event, {ZEPH_EVENT_COMMON_TEXTS}, true);
  EXPECT_EQ(dropped->event().media.data, nullptr);
  EXPECT_EQ(dropped->event().media.length, 0u);
}

}  // namespace
