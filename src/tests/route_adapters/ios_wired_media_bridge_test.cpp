// The iOS wired receiver side: the session adapter's media and requests, the start records,
// and the media bridge's receiver creation, routing and manager events.

#include <gtest/gtest.h>

#include <QSignalSpy>

#include <atomic>
#include <future>
#include <thread>

#include "event_loop_wait.h"
#include "ios_wired_events.h"
#include "rtmp_events.h"
#include "sdkAdapter/iosWired/castlane_sdk_ios_wired_receiver_media_bridge.h"
#include "testsupport/deadline.h"

namespace {

using namespace castlane_sdk_ios_wired;
using Adapter = CastlaneSdkIosWiredReceiverSessionAdapter;
using Bridge = CastlaneSdkIosWiredReceiverMediaBridge;
using ios_wired_test::mediaEvent;
using ios_wired_test::putFacts;

IosWiredReceiverInitialization initializationFor(const QString& sessionId) {
  IosWiredReceiverInitialization init;
  EXPECT_TRUE(buildReceiverInitialization(ios_wired_test::iPhone(), sessionId, &init));
  return init;
}

class IosWiredSessionAdapterTest : public ::testing::Test {
 protected:
  void SetUp() override {
    rtmp_test::application();
    ASSERT_TRUE(adapter.configure(initializationFor("s1")));
  }
  Adapter adapter;
};

TEST_F(IosWiredSessionAdapterTest, MediaActionsBecomeReceiverSignals) {
  QSignalSpy video(&adapter, &Adapter::signalVideoData);
  QSignalSpy audio(&adapter, &Adapter::signalAudioData);
  QSignalSpy format(&adapter, &Adapter::signalInitAudioFormat);
  QSignalSpy volume(&adapter, &Adapter::signalAudioSetVolume);
  const QByteArray bytes("\x00\x00\x00\x01\x65", 5);

  EXPECT_TRUE(adapter.handleSdkEvent(mediaEvent("s1", 6, bytes.constData(), bytes.size())));
  EXPECT_EQ(audio.count(), 0) << "audio before its format is dropped";
  zephcc_event_t formatEvent = mediaEvent("s1", 4);
  // Channels, sample rate and volume at the event offsets the library writes them to.
  ios_wired_test::putAt<int32_t>(formatEvent, 1124, 2);
  ios_wired_test::putAt<int32_t>(formatEvent, 1128, 44100);
  EXPECT_TRUE(adapter.handleSdkEvent(formatEvent));
  ASSERT_EQ(format.count(), 1);
  EXPECT_EQ(format.at(0).at(0).toInt(), 2);
  EXPECT_EQ(format.at(0).at(1).toInt(), 44100);
  EXPECT_TRUE(adapter.handleSdkEvent(mediaEvent("s1", 6, bytes.constData(), bytes.size())));
  EXPECT_EQ(audio.count(), 1);

  EXPECT_TRUE(adapter.handleSdkEvent(mediaEvent("s1", 3, bytes.constData(), bytes.size())));
  ASSERT_EQ(video.count(), 1);
  EXPECT_EQ(video.at(0).at(0).toByteArray(), bytes);
  EXPECT_TRUE(adapter.handleSdkEvent(mediaEvent("s1", 2))) << "an empty packet is taken, not passed on";
  EXPECT_EQ(video.count(), 1);
  zephcc_event_t volumeEvent = mediaEvent("s1", 5);
  ios_wired_test::putAt<int32_t>(volumeEvent, 1136, 70);
  EXPECT_TRUE(adapter.handleSdkEvent(volumeEvent));
  EXPECT_EQ(volume.at(0).at(0).toInt(), 70);
  EXPECT_FALSE(adapter.handleSdkEvent(mediaEvent("s1", 99)));
  EXPECT_FALSE(adapter.handleSdkEvent(mediaEvent("s2", 3, bytes.constData(), bytes.size()))) << "another session";
  zephcc_event_t byDevice = mediaEvent(nullptr, 3, bytes.constData(), bytes.size());
  byDevice.peer_key = "udid-1";
  EXPECT_TRUE(adapter.acceptsEvent(byDevice));
}

TEST_F(IosWiredSessionAdapterTest, PayloadsLongerThanAByteArrayMayHoldAreDropped) {
  QSignalSpy video(&adapter, &Adapter::signalVideoData);
  const char bytes[] = "abcd";
  // Cut to 32 bits, 2^32 + 4 would read as 4: the packet is dropped whole instead.
  for (uint64_t length : {(uint64_t{1} << 32) + 4, uint64_t{1} << 31}) {
    EXPECT_TRUE(adapter.handleSdkEvent(mediaEvent("s1", 3, bytes, length)));
  }
  EXPECT_EQ(video.count(), 0);
  EXPECT_EQ(Adapter::copyPayload(mediaEvent("s1", 3, bytes, 4)), QByteArray("abcd"));
}

TEST_F(IosWiredSessionAdapterTest, TheSessionEndsOnceAndThenIgnoresRequests) {
  QSignalSpy finished(&adapter, &Adapter::signalSessionFinished);
  QSignalSpy close(&adapter, &Adapter::signalCloseRequested);
  QSignalSpy mediaError(&adapter, &Adapter::signalMediaErrorRequested);
  adapter.requestClose(CastScreen::CastScreenCloseFlag::UserClose);
  adapter.requestClose(CastScreen::CastScreenCloseFlag::UserClose);
  EXPECT_EQ(close.count(), 1);
  EXPECT_FALSE(adapter.handleSdkEvent(ios_wired_test::stateEvent("s1", 8)));
  EXPECT_TRUE(adapter.handleSdkEvent(ios_wired_test::stateEvent("s1", 11)));
  EXPECT_TRUE(adapter.handleSdkEvent(ios_wired_test::stateEvent("s1", 12)));
  EXPECT_EQ(finished.count(), 1);
  adapter.requestMediaError(52005);
  EXPECT_EQ(mediaError.count(), 0);
  EXPECT_FALSE(adapter.configure(initializationFor("s1"))) << "configured once";
}

TEST(IosWiredReceiverInitialization, StartRecordAndSteps) {
  UsbDeviceTypes::DeviceInfo device = ios_wired_test::iPhone();
  IosWiredReceiverInitialization init;
  ASSERT_TRUE(buildReceiverInitialization(device, "s1", &init));
  EXPECT_EQ(init.deviceGuid, "s1") << "no connect session id: the session id";
  EXPECT_EQ(init.connectType, 4);
  EXPECT_EQ(init.renderContextType, 4);
  EXPECT_EQ(init.renderContextArgument, 3);
  EXPECT_EQ(init.audioOffset, 20);
  EXPECT_EQ(init.videoCodecId, 27);
  device.connectSessionID = "cs";
  device.deviceName.clear();
  device.alternateName = "alt";
  ASSERT_TRUE(buildReceiverInitialization(device, "s1", &init));
  EXPECT_EQ(init.deviceGuid, "cs");
  EXPECT_EQ(init.deviceName, "alt");
  device.secondAlternateName = "second";
  ASSERT_TRUE(buildReceiverInitialization(device, "s1", &init));
  EXPECT_EQ(init.deviceName, "second");

  const IosWiredReceiverInitialization before = init;
  device.deviceId.clear();
  EXPECT_FALSE(buildReceiverInitialization(device, "s1", &init));
  EXPECT_EQ(init, before) << "a failed build leaves the record alone";

  QList<IosWiredReceiverInitOperation> steps{{42, 1, 1}};
  ASSERT_TRUE(buildReceiverInitializationOperations(before, &steps));
  ASSERT_EQ(steps.size(), 11);
  for (int i = 0; i < 11; ++i) EXPECT_EQ(steps[i].step, i);
  EXPECT_EQ(steps[5], (IosWiredReceiverInitOperation{5, 4, 0}));
  EXPECT_EQ(steps[6], (IosWiredReceiverInitOperation{6, 4, 3}));
  EXPECT_EQ(steps[10], (IosWiredReceiverInitOperation{10, 27, 0}));
  EXPECT_FALSE(buildReceiverInitializationOperations(IosWiredReceiverInitialization{}, &steps));
}

class IosWiredMediaBridgeTest : public ::testing::Test {
 protected:
  void SetUp() override {
    rtmp_test::application();
    IosWiredPolicyHooks hooks;
    hooks.createSessionId = [] { return QStringLiteral("s1"); };
    provider.setPolicyHooks(hooks);
    QObject::connect(&provider, &CastlaneSdkIosWiredManagerProviderBridge::signalManagerUpdate,
                     [this](const IosWiredManagerUpdate& update) { updates.append(update); });
  }

  CastlaneSdkIosWiredManagerProviderBridge provider;
  Bridge bridge{&provider};
  QList<IosWiredManagerUpdate> updates;
};

TEST_F(IosWiredMediaBridgeTest, FirstMediaBuildsTheReceiverAndMediaReachesIt) {
  QList<Adapter*> initialized;
  bridge.setReceiverInitializer([&](Adapter* adapter) {
    initialized.append(adapter);
    EXPECT_EQ(adapter->parent(), &bridge);
    return true;
  });
  ASSERT_TRUE(provider.beginConnect(ios_wired_test::iPhone()));

  // The first packet names only the device; the pending start tells its session.
  const QByteArray bytes("frame");
  zephcc_event_t first = mediaEvent(nullptr, 3, bytes.constData(), bytes.size());
  first.peer_key = "udid-1";
  first.media.first_media = 1;
  EXPECT_EQ(bridge.resolveSessionId(first), "s1");
  ASSERT_TRUE(bridge.handleSdkEvent(first));
  ASSERT_EQ(initialized.size(), 1);
  Adapter* adapter = bridge.adapterForSession("s1");
  ASSERT_EQ(adapter, initialized[0]);
  EXPECT_EQ(adapter->initialization().deviceGuid, "s1");
  QSignalSpy video(adapter, &Adapter::signalVideoData);
  EXPECT_TRUE(bridge.handleSdkEvent(mediaEvent("s1", 3, bytes.constData(), bytes.size())));
  EXPECT_EQ(video.count(), 1);

  // The terminal state ends the adapter here and reaches the provider bridge queued.
  QSignalSpy finished(&bridge, &Bridge::signalReceiverFinished);
  EXPECT_TRUE(bridge.handleSdkEvent(ios_wired_test::stateEvent("s1", 10)));
  ASSERT_TRUE(route_test::spinUntil([&] { return finished.count() == 1 && !updates.isEmpty() && updates.last().finished; }));
  EXPECT_EQ(bridge.activeSessionCount(), 0);
}

TEST_F(IosWiredMediaBridgeTest, FirstMediaWithoutAStartOrInitializerFails) {
  QSignalSpy failed(&bridge, &Bridge::signalReceiverInitializationFailed);
  zephcc_event_t first = mediaEvent("unknown", 3);
  first.media.first_media = 1;
  EXPECT_TRUE(bridge.handleSdkEvent(first));
  ASSERT_EQ(failed.count(), 1);
  EXPECT_EQ(bridge.adapterForSession("unknown"), nullptr);

  ASSERT_TRUE(provider.beginConnect(ios_wired_test::iPhone()));
  first.session_key = "s1";
  EXPECT_TRUE(bridge.handleSdkEvent(first)) << "no initializer";
  EXPECT_EQ(failed.count(), 2);
  EXPECT_EQ(bridge.activeSessionCount(), 0);
}

TEST_F(IosWiredMediaBridgeTest, ManagerEventsOfAnEndedDispatchCycleAreDropped) {
  ASSERT_TRUE(provider.beginConnect(ios_wired_test::iPhone()));
  updates.clear();
  EXPECT_TRUE(bridge.queueManagerEvent(ios_wired_test::stateEvent("s1", 3)));
  bridge.beginShutdown();
  EXPECT_FALSE(bridge.queueManagerEvent(ios_wired_test::stateEvent("s1", 8))) << "dispatch is off";
  QCoreApplication::processEvents();
  QCoreApplication::processEvents();
  EXPECT_TRUE(updates.isEmpty()) << "the queued event belonged to the ended cycle";
  bridge.beginDispatchCycle();
  EXPECT_TRUE(bridge.queueManagerEvent(ios_wired_test::stateEvent("s1", 8)));
  ASSERT_TRUE(route_test::spinUntil([&] { return !updates.isEmpty(); }));
  EXPECT_EQ(updates.last().state, 4);
}

// A receiver creation waits for this thread while the library's thread delivers the first
// packet; a shutdown on this thread must release it, or a stop that then waits for the
// library's delivery would wait for itself.
TEST_F(IosWiredMediaBridgeTest, ShutdownReleasesAWaitingReceiverCreationAsFailed) {
  std::atomic<int> initializerCalls{0};
  bridge.setReceiverInitializer([&](Adapter*) {
    ++initializerCalls;
    return true;
  });
  ASSERT_TRUE(provider.beginConnect(ios_wired_test::iPhone()));
  QSignalSpy failed(&bridge, &Bridge::signalReceiverInitializationFailed);
  std::promise<bool> handled;
  std::future<bool> result = handled.get_future();
  std::thread library([&] {
    zephcc_event_t first = mediaEvent("s1", 3);
    first.media.first_media = 1;
    handled.set_value(bridge.handleSdkEvent(first));
  });
  // The creation is posted to this thread, which does not run it before the shutdown.
  EXPECT_EQ(result.wait_for(std::chrono::milliseconds(50)), std::future_status::timeout);
  bridge.beginShutdown();
  ASSERT_EQ(result.wait_for(zeph::testing::allowed(std::chrono::seconds(20))), std::future_status::ready)
      << "the creation still waits";
  library.join();
  EXPECT_TRUE(result.get());
  QCoreApplication::processEvents();
  EXPECT_EQ(initializerCalls, 0) << "an abandoned creation never runs";
  EXPECT_EQ(bridge.adapterForSession("s1"), nullptr);
  EXPECT_GE(failed.count(), 1);
}

}  // namespace
