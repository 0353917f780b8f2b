// The iOS wired provider bridge: admission, the library's states and errors as manager
// updates, ending sessions, and the display bound of the start request.

#include <gtest/gtest.h>

#include <QList>

#include "ios_wired_events.h"
#include "rtmp_events.h"
#include "sdkAdapter/iosWired/castlane_sdk_ios_wired_manager_provider_bridge.h"

namespace {

using namespace castlane_sdk_ios_wired;
using Bridge = CastlaneSdkIosWiredManagerProviderBridge;
using ios_wired_test::iPhone;
using ios_wired_test::stateEvent;

class IosWiredProviderBridgeTest : public ::testing::Test {
 protected:
  void SetUp() override {
    rtmp_test::application();
    QObject::connect(&bridge, &Bridge::signalManagerUpdate, [this](const IosWiredManagerUpdate& u) { updates.append(u); });
    QObject::connect(&bridge, &Bridge::signalSdkStartRequested, [this](const IosWiredSdkStartRequest& r) {
      starts.append(r);
      if (failStartWith != 0) bridge.failSession(r.sessionId, failStartWith, QString());
    });
    IosWiredPolicyHooks hooks;
    hooks.createSessionId = [this] { return QStringLiteral("session-%1").arg(++sessionCount); };
    bridge.setPolicyHooks(hooks);
  }

  // Connects a device and forgets the admission's own updates.
  QString admit(const UsbDeviceTypes::DeviceInfo& device) {
    EXPECT_TRUE(bridge.beginConnect(device));
    const QString id = starts.last().sessionId;
    updates.clear();
    return id;
  }

  Bridge bridge;
  QList<IosWiredManagerUpdate> updates;
  QList<IosWiredSdkStartRequest> starts;
  int sessionCount = 0;
  int failStartWith = 0;
};

TEST_F(IosWiredProviderBridgeTest, AdmissionRegistersRequestsAndReportsInOrder) {
  UsbDeviceTypes::DeviceInfo android = iPhone();
  android.deviceType = 1;
  EXPECT_FALSE(bridge.beginConnect(android));
  EXPECT_TRUE(updates.isEmpty());

  ASSERT_TRUE(bridge.beginConnect(iPhone()));
  ASSERT_EQ(updates.size(), 2);
  ASSERT_EQ(starts.size(), 1);
  EXPECT_EQ(updates[0].action, IosWiredManagerAction::SessionRegistered);
  EXPECT_EQ(updates[0].device.state, 2);
  EXPECT_EQ(updates[0].device.connectSessionID, "session-1");
  EXPECT_EQ(starts[0].sessionId, "session-1");
  EXPECT_EQ(starts[0].primaryDeviceId, "udid-1");
  EXPECT_EQ(starts[0].displayWidth, 720) << "no media policy: target 720, no model size";
  EXPECT_FALSE(starts[0].showSystemTime);
  EXPECT_TRUE(starts[0].auxiliaryStartFlag);
  EXPECT_EQ(updates[1].action, IosWiredManagerAction::StartRequested);

  // The same phone on another plug is a duplicate while the first session lives.
  EXPECT_TRUE(bridge.containsDuplicate("identity-udid-1", "udid-2"));
  EXPECT_FALSE(bridge.containsDuplicate("identity-udid-1", "udid-1"));
  EXPECT_FALSE(bridge.containsDuplicate("", "udid-2"));
  IosWiredPolicyHooks hooks;
  hooks.isDuplicateDevice = [this](const QString& identity, const QString& id) { return bridge.containsDuplicate(identity, id); };
  bridge.setPolicyHooks(hooks);
  updates.clear();
  EXPECT_TRUE(bridge.beginConnect(iPhone("udid-2")));
  UsbDeviceTypes::DeviceInfo again = iPhone("udid-2");
  again.identityText = "IDENTITY-UDID-1";
  EXPECT_TRUE(bridge.beginConnect(again));
  ASSERT_EQ(updates.last().action, IosWiredManagerAction::DuplicateRejected);
  EXPECT_TRUE(updates.last().errorOccurred);
  EXPECT_EQ(updates.last().appCompatibleCode, 10003);
  EXPECT_TRUE(updates.last().sessionId.isEmpty());

  IosWiredPolicyHooks empty;
  empty.createSessionId = [] { return QString(); };
  bridge.setPolicyHooks(empty);
  updates.clear();
  EXPECT_FALSE(bridge.beginConnect(iPhone("udid-3")));
  EXPECT_TRUE(updates.isEmpty());
}

TEST_F(IosWiredProviderBridgeTest, SynchronousStartFailureReplacesTheStartRequestedUpdate) {
  failStartWith = 50005;
  ASSERT_TRUE(bridge.beginConnect(iPhone()));
  ASSERT_EQ(updates.size(), 4);
  EXPECT_EQ(updates[0].action, IosWiredManagerAction::SessionRegistered);
  EXPECT_TRUE(updates[1].errorOccurred);
  EXPECT_EQ(updates[1].appCompatibleCode, 50005);
  EXPECT_EQ(updates[2].state, 5);
  EXPECT_TRUE(updates[2].syncUsbState);
  EXPECT_EQ(updates[3].state, 6);
  EXPECT_EQ(updates[3].action, IosWiredManagerAction::SessionEnded);
  EXPECT_TRUE(updates[3].finished && updates[3].stopDetailUpload && updates[3].checkSleepRelease);
  EXPECT_FALSE(bridge.hasAnySession());
}

TEST_F(IosWiredProviderBridgeTest, StatesMoveTheSessionAndTerminalStatesEndIt) {
  const QString id = admit(iPhone());
  const QByteArray key = id.toUtf8();
  ASSERT_TRUE(bridge.handleSdkEvent(stateEvent(key.constData(), 3)));
  EXPECT_EQ(updates.last().state, 1003);
  EXPECT_EQ(updates.last().action, IosWiredManagerAction::SessionStarting);

  ASSERT_TRUE(bridge.handleSdkEvent(stateEvent(key.constData(), 8)));
  const IosWiredManagerUpdate casting = updates.last();
  EXPECT_TRUE(casting.stateChanged && casting.syncUsbState && casting.connected && casting.startDetailUpload);
  EXPECT_NE(casting.device.startTime, 0);
  EXPECT_EQ(bridge.startedSessionStartTimes(), QList<qint64>{casting.device.startTime});
  EXPECT_EQ(bridge.startedSessionsAtOrAfter(static_cast<quint64>(casting.device.startTime) + 1), QList<QString>{});
  ASSERT_TRUE(bridge.handleSdkEvent(stateEvent(key.constData(), 8)));
  const IosWiredManagerUpdate repeat = updates.last();
  EXPECT_TRUE(repeat.valid);
  EXPECT_EQ(repeat.action, IosWiredManagerAction::SessionCasting);
  EXPECT_FALSE(repeat.stateChanged || repeat.syncUsbState || repeat.connected || repeat.startDetailUpload);

  EXPECT_FALSE(bridge.handleSdkEvent(stateEvent(key.constData(), 5))) << "an unmapped state gives no update";

  // A second phone casts: the first one's end does not release sleep.
  const QString other = admit(iPhone("udid-2"));
  const QByteArray otherKey = other.toUtf8();
  bridge.handleSdkEvent(stateEvent(otherKey.constData(), 8));
  updates.clear();
  ASSERT_TRUE(bridge.handleSdkEvent(stateEvent(key.constData(), 10)));
  ASSERT_EQ(updates.size(), 1);
  const IosWiredManagerUpdate ended = updates[0];
  EXPECT_TRUE(ended.stateChanged && ended.syncUsbState && ended.finished && ended.stopDetailUpload);
  EXPECT_FALSE(ended.checkSleepRelease);
  EXPECT_EQ(ended.state, 6);
  EXPECT_EQ(ended.action, IosWiredManagerAction::SessionEnded);
  EXPECT_FALSE(bridge.hasSession(id));
  ASSERT_TRUE(bridge.handleSdkEvent(stateEvent(key.constData(), 8)));
  EXPECT_TRUE(updates.last().staleEvent);
  EXPECT_EQ(updates.last().action, IosWiredManagerAction::StaleEvent);

  // Events of other routes, or too short to say what they are, are not the bridge's.
  zephcc_event_t airplay = stateEvent(otherKey.constData(), 10);
  airplay.route = ZEPHCC_ROUTE_IOS_AIRPLAY;
  EXPECT_FALSE(bridge.handleSdkEvent(airplay));
  zephcc_event_t shortState = stateEvent(otherKey.constData(), 10);
  shortState.size = 87;
  EXPECT_FALSE(bridge.handleSdkEvent(shortState));
  EXPECT_TRUE(bridge.hasSession(other));
}

TEST_F(IosWiredProviderBridgeTest, ErrorsAreReportedOncePerSessionAndEventsFindTheirSessionByDevice) {
  const QString id = admit(iPhone());
  zephcc_event_t error = ios_wired_test::event(ZEPHCC_EVENT_ERROR, nullptr, "udid-1");
  error.error.detail_code = 40013;
  ios_wired_test::withFacts(error);
  ios_wired_test::putFacts<uint32_t>(error, kFactsFailureKind, 2);
  ASSERT_TRUE(bridge.handleSdkEvent(error));
  EXPECT_EQ(updates.last().sessionId, id) << "matched through the device text";
  EXPECT_TRUE(updates.last().errorOccurred);
  EXPECT_EQ(updates.last().appCompatibleCode, 40013) << "the error part's code wins over the facts";
  ASSERT_TRUE(bridge.handleSdkEvent(error));
  EXPECT_TRUE(updates.last().staleEvent);
}

TEST(IosWiredErrorMapping, FailureKindsAndTransportErrorsGiveApplicationCodes) {
  struct Case {
    uint32_t failureKind;
    uint32_t transport;
    uint32_t result;
    int code;
  };
  const Case cases[] = {
      {1, 2, 0, 50010},  {1, 11, 0, 50010}, {1, 12, 0, 50006}, {1, 13, 0, 50004}, {1, 14, 0, 50009},
      {1, 99, 8, 50010}, {1, 99, 3, 50005}, {2, 0, 0, 50006},  {3, 0, 0, 50024},  {5, 0, 0, 50024},
      {6, 0, 0, 40013},  {7, 0, 0, 50016},  {8, 0, 0, 50007},  {0, 0, 0, 0},      {42, 0, 0, 0},
  };
  for (const Case& c : cases) {
    zephcc_event_t e = ios_wired_test::event(ZEPHCC_EVENT_ERROR, "s");
    ios_wired_test::withFacts(e);
    ios_wired_test::putFacts(e, kFactsFailureKind, c.failureKind);
    ios_wired_test::putFacts(e, kFactsTransportError, c.transport);
    e.error.code = c.result;
    EXPECT_EQ(Bridge::mapSdkError(e), c.code) << c.failureKind << "/" << c.transport;
  }
  zephcc_event_t trust = ios_wired_test::event(ZEPHCC_EVENT_ERROR, "s");
  trust.error.stage = 10;
  trust.error.category = 2;
  const int32_t systemError = -116;
  std::memcpy(reinterpret_cast<char*>(&trust) + kSystemErrorOffset, &systemError, sizeof(systemError));
  EXPECT_EQ(Bridge::mapSdkError(trust), 50007);
  zephcc_event_t noFacts = ios_wired_test::event(ZEPHCC_EVENT_ERROR, "s");
  ios_wired_test::putFacts<uint32_t>(noFacts, kFactsFailureKind, 2);
  EXPECT_EQ(Bridge::mapSdkError(noFacts), 0) << "a facts part without its size is not read";
  EXPECT_EQ(Bridge::mapSynchronousStartResult(ZEPHCC_RESULT_CANCELED), 0);
  EXPECT_EQ(Bridge::mapSynchronousStartResult(ZEPHCC_RESULT_UNSUPPORTED), 50005);
}

TEST_F(IosWiredProviderBridgeTest, FailingAndCancellingEndTheSessionWithTheirUpdates) {
  const QString id = admit(iPhone());
  const QByteArray key = id.toUtf8();
  bridge.handleSdkEvent(stateEvent(key.constData(), 3));
  updates.clear();
  ASSERT_TRUE(bridge.failSession(id, 50005, QStringLiteral("why")));
  ASSERT_EQ(updates.size(), 3);
  EXPECT_EQ(updates[0].message, "why");
  EXPECT_EQ(updates[1].state, 5);
  EXPECT_EQ(updates[2].state, 6);
  EXPECT_TRUE(bridge.failSession(id, 50005, QString())) << "an ended session answers true";
  EXPECT_FALSE(bridge.failSession("unknown", 50005, QString()));

  const QString second = admit(iPhone("udid-2"));
  const QByteArray secondKey = second.toUtf8();
  bridge.handleSdkEvent(stateEvent(secondKey.constData(), 10));
  EXPECT_TRUE(bridge.cancelPendingSession(second)) << "an ended session counts as cancelled";
  EXPECT_FALSE(bridge.cancelPendingSession(admit(iPhone("udid-3")))) << "its start was requested";
}

TEST_F(IosWiredProviderBridgeTest, FailingAStoppingSessionSendsOnlyTheEnd) {
  const QString id = admit(iPhone());
  const QByteArray key = id.toUtf8();
  bridge.handleSdkEvent(stateEvent(key.constData(), 9));  // stopping: device state 5
  updates.clear();
  ASSERT_TRUE(bridge.failSession(id, 0, QString()));
  ASSERT_EQ(updates.size(), 1) << "no error for code 0, no second stopping update";
  EXPECT_EQ(updates[0].state, 6);
  EXPECT_TRUE(updates[0].stateChanged);
}

TEST_F(IosWiredProviderBridgeTest, RefreshedDevicesKeepTheSessionsFields) {
  const QString id = admit(iPhone());
  const QByteArray key = id.toUtf8();
  bridge.handleSdkEvent(stateEvent(key.constData(), 8));
  UsbDeviceTypes::DeviceInfo refreshed = iPhone();
  refreshed.deviceName.clear();
  refreshed.state = 1;
  const UsbDeviceTypes::DeviceInfo merged = bridge.mergeUsbRefresh(refreshed);
  EXPECT_EQ(merged.state, 4);
  EXPECT_EQ(merged.connectSessionID, id);
  EXPECT_NE(merged.startTime, 0);
  EXPECT_EQ(merged.deviceName, "iPhone of udid-1");
  EXPECT_EQ(bridge.mergeUsbRefresh(iPhone("udid-9")).connectSessionID, "");

  // A newer session of the same device keeps its lookups when the older one goes.
  const QString newer = admit(iPhone());
  bridge.removeSession(id);
  EXPECT_EQ(bridge.mergeUsbRefresh(iPhone()).connectSessionID, newer);
  bridge.reset();
  EXPECT_FALSE(bridge.hasAnySession());
  EXPECT_EQ(bridge.mergeUsbRefresh(iPhone()).connectSessionID, "");
}

TEST(IosWiredDisplayBound, TargetSizeAndModelSizeGiveTheBound) {
  struct Case {
    int target;
    IosWiredResolution model;
    int bound;
  };
  const Case cases[] = {
      {1080, {1170, 2532}, 2337},  // 2532 / 1170 x 1080 = 2337.2
      {1440, {1170, 2532}, 2532},  // never above the native long side
      {0, {-1, -1}, 2560},
      {0, {1170, 2532}, 2532},
      {720, {0, 0}, 720},
  };
  for (const Case& c : cases) {
    const IosWiredResolution n = Bridge::calculateDisplayResolution(c.target, c.model);
    EXPECT_EQ(n.width, c.bound) << c.target;
    EXPECT_EQ(n.height, c.bound) << c.target;
  }
  EXPECT_EQ(Bridge::qualityIdForLevel(0), 10);
  EXPECT_EQ(Bridge::qualityIdForLevel(2), 30);
  EXPECT_EQ(Bridge::qualityIdForLevel(4), 10);
  EXPECT_EQ(Bridge::fpsIdForLevel(2), 60);
  EXPECT_EQ(Bridge::fpsIdForLevel(3), 25);
}

TEST_F(IosWiredProviderBridgeTest, StartRequestCarriesThePolicysBound) {
  IosWiredPolicyHooks hooks;
  hooks.deviceClarityLevel = [](const QString&) { return 3; };
  hooks.deviceFpsLevel = [](const QString&) { return 2; };
  int askedFps = 0;
  int askedQuality = 0;
  hooks.mediaPolicy = [&](int fps, int quality) {
    askedFps = fps;
    askedQuality = quality;
    return IosWiredMediaPolicyResult{1080};
  };
  hooks.resolutionForModel = [](const QString& model) {
    return model == "iPhone13,2" ? IosWiredResolution{2532, 1170} : IosWiredResolution{-1, -1};
  };
  hooks.showSystemTime = [] { return true; };
  hooks.auxiliaryStartFlag = [] { return false; };
  bridge.setPolicyHooks(hooks);
  ASSERT_TRUE(bridge.beginConnect(iPhone()));
  EXPECT_EQ(askedFps, 60);
  EXPECT_EQ(askedQuality, 40);
  EXPECT_EQ(starts.last().displayWidth, 2337);
  EXPECT_EQ(starts.last().displayHeight, 2337);
  EXPECT_TRUE(starts.last().showSystemTime);
  EXPECT_FALSE(starts.last().auxiliaryStartFlag);
}

}  // namespace
