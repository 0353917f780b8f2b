// The wired side of the wired cast manager: its signal interface, the iOS wired update flags,
// USB device slots, legacy sessions, connection detail uploads, the Android wired adapters and
// the AirPlay TV search helper.

#include <gtest/gtest.h>

#include <QMetaMethod>
#include <QSignalSpy>

#include "event_loop_wait.h"
#include "ios_wired_events.h"
#include "mgr/airplay_tv_search_help.h"
#include "mgr/wired_cast_screen_maneger.h"
#include "rtmp_events.h"
#include "test_environment.h"

namespace {

using castlane_sdk_ios_wired::IosWiredManagerUpdate;
using ios_wired_test::iPhone;

struct UsageRecord {
  int menuId;
  Json::Value more;
};

class ManagerWiredTest : public ::testing::Test {
 protected:
  void SetUp() override { rtmp_test::application(); }

  WiredCastScreenManeger::Environment environment() {
    auto env = route_test::testEnvironment(QStringLiteral("Zeph"));
    env.connectionCode = [] { return QStringLiteral("123456789"); };
    env.userId = [] { return QStringLiteral("user-1"); };
    env.sendUsageLog = [this](int menuId, const Json::Value& more) { usage.push_back({menuId, more}); };
    env.syncUsbSessionState = [this](const UsbDeviceTypes::DeviceInfo& device, int state) {
      synced.append(QStringLiteral("%1=%2").arg(device.deviceId).arg(state));
    };
    env.showDnsSdRepairDialog = [this](int state) { repairs.append(state); };
    return env;
  }

  std::vector<UsageRecord> usage;
  QStringList synced;
  QList<int> repairs;
};

QStringList methodNames(const QMetaObject* meta, QMetaMethod::MethodType type) {
  QStringList names;
  for (int i = meta->methodOffset(); i < meta->methodCount(); ++i) {
    const QMetaMethod method = meta->method(i);
    if (method.methodType() == type && method.access() == QMetaMethod::Public) {
      names.append(QString::fromLatin1(method.methodSignature()));
    }
  }
  names.removeDuplicates();
  return names;
}

TEST_F(ManagerWiredTest, SignalsAndSlotsKeepTheirDeclarationOrder) {
  WiredCastScreenManeger manager(environment());
  const QStringList signalNames = methodNames(manager.metaObject(), QMetaMethod::Signal);
  const QStringList expectedSignals{
      "signalErrorOccurred(CastScreen::TargetDevice,int,QString)",
      "signalErrorOccurred(CastScreen::TargetDevice,int)",
      "signalSessionStateChanged(CastScreen::TargetDevice,int)",
      "signalSessionEventOccurred(CastScreen::TargetDevice,int)",
      "signalSessionFinished(CastScreen::TargetDevice)",
      "signalSessionTargetDeviceChanged(CastScreen::TargetDevice)",
      "signalAndroidWiredSdkSessionStarted(castlane_sdk_android_wired::CastlaneSdkAndroidWiredReceiverSessionAdapter*)",
      "signalDlnaSdkSessionStarted(castlane_sdk_dlna::CastlaneSdkDlnaReceiverSessionAdapter*)",
      "signalRtmpSdkSessionStarted(castlane_sdk_rtmp::CastlaneSdkRtmpReceiverSessionAdapter*)",
      "signalRtmpUiStateChanged(castlane_sdk_rtmp::RtmpUiState)",
      "signalNewSession(USBDeviceManager::DeviceInfo)",
      "signalRemoveSession(USBDeviceManager::DeviceInfo)",
      "signalUpdateSession(USBDeviceManager::DeviceInfo)",
      "availableDevicesChanged(QList<CastScreen::AirplayTVDevice>,QList<CastScreen::AirplayTVDevice>,QList<CastScreen::AirplayTVDevice>)",
      "signalTvServiceFinish()"};
  EXPECT_EQ(signalNames, expectedSignals);
  const QStringList slotNames = methodNames(manager.metaObject(), QMetaMethod::Slot);
  const QStringList expectedSlots{"slot_close_session(USBDeviceManager::DeviceInfo)",
                                  "onSessionFinished()",
                                  "onSessionErrorOccurred(int)",
                                  "onSessionEventOccurred(int)",
                                  "onSessionStateChanged(int)",
                                  "onSessionTargetDeviceChanged()",
                                  "onSettingChanged(QString)",
                                  "slot_user_login_changed(User,bool,bool)",
                                  "slotNewUsbDevice(USBDeviceManager::DeviceInfo)",
                                  "slotNewAoaUsbDevice(USBDeviceManager::DeviceInfo)",
                                  "slotRemoveUsbDevice(USBDeviceManager::DeviceInfo)",
                                  "slotUpdateUsbDevice(USBDeviceManager::DeviceInfo)",
                                  "slotUsbStateChanged(USBDeviceManager::DeviceInfo,int)",
                                  "slotUsbEventOccurred(USBDeviceManager::DeviceInfo,int)",
                                  "slotUsbErrorOccurred(USBDeviceManager::DeviceInfo,int)",
                                  "slotAoaDriverInstallFinished(USBDeviceManager::DeviceInfo,bool)",
                                  "slot_ios_wireless_service_error(int,QString,QString,QString)",
                                  "slot_ios_wireless_service_error(int,QString,QString)",
                                  "slotBonjourServiceState(int)",
                                  "slot_reset_ios_service()",
                                  "slot_dlna_service_error(int)",
                                  "slot_restart_dlna_service()"};
  EXPECT_EQ(slotNames, expectedSlots);

  // Each of the five classes answers a cast to its own name only.
  CAirplayTvSearchHelp search;
  castlane_sdk_android_wired::CastlaneSdkAndroidWiredReceiverSessionAdapter receiver;
  QObject* const objects[] = {&manager, &search, manager.androidWiredAdapter()->sdkAdapter(), &receiver,
                              manager.androidWiredAdapter()};
  const char* const names[] = {"WiredCastScreenManeger", "CAirplayTvSearchHelp",
                               "castlane_sdk_android_wired::CastlaneSdkAndroidWiredAdapter",
                               "castlane_sdk_android_wired::CastlaneSdkAndroidWiredReceiverSessionAdapter",
                               "castlane_sdk_android_wired::CastlaneSdkAndroidWiredRouteCutoverAdapter"};
  for (int i = 0; i < 5; ++i) {
    for (int j = 0; j < 5; ++j) EXPECT_EQ(objects[i]->qt_metacast(names[j]) != nullptr, i == j) << i << " " << j;
  }

  // A second adapter registers nothing new.
  const int updateId = QMetaType::fromName("castlane_sdk_android_wired::AndroidWiredManagerUpdate").id();
  const int packetId = QMetaType::fromName("proto::VideoPacket").id();
  ASSERT_NE(updateId, 0);
  ASSERT_NE(packetId, 0);
  castlane_sdk_android_wired::CastlaneSdkAndroidWiredAdapter second;
  castlane_sdk_android_wired::CastlaneSdkAndroidWiredReceiverSessionAdapter secondReceiver;
  EXPECT_EQ(QMetaType::fromName("castlane_sdk_android_wired::AndroidWiredManagerUpdate").id(), updateId);
  EXPECT_EQ(QMetaType::fromName("proto::VideoPacket").id(), packetId);
}

TEST_F(ManagerWiredTest, IosWiredUpdatesActInTheirOrder) {
  WiredCastScreenManeger manager(environment());
  QStringList seen;
  route_test::recordSessionSignals(manager, &seen);
  auto* uploads = manager.iosWiredDetailUploads();

  IosWiredManagerUpdate casting;
  casting.valid = casting.stateChanged = casting.syncUsbState = casting.connected = casting.startDetailUpload = true;
  casting.sessionId = "s1";
  casting.device = iPhone();
  casting.device.connectSessionID = "s1";
  casting.state = 4;
  emit manager.iosWiredAdapter()->signalManagerUpdate(casting);
  EXPECT_EQ(uploads->activeSessionCount(), 1);
  EXPECT_EQ(synced, QStringList{"udid-1=4"});

  IosWiredManagerUpdate stale;
  stale.valid = stale.staleEvent = stale.stopDetailUpload = stale.errorOccurred = true;
  stale.sessionId = "s1";
  emit manager.iosWiredAdapter()->signalManagerUpdate(stale);
  EXPECT_EQ(uploads->activeSessionCount(), 1) << "a stale event does nothing more";

  IosWiredManagerUpdate ended = casting;
  ended.connected = ended.startDetailUpload = false;
  ended.errorOccurred = ended.finished = ended.stopDetailUpload = ended.checkSleepRelease = true;
  ended.appCompatibleCode = 50024;
  ended.state = 6;
  emit manager.iosWiredAdapter()->signalManagerUpdate(ended);
  EXPECT_EQ(uploads->activeSessionCount(), 0);
  EXPECT_EQ(seen, (QStringList{"state 4", "state 6", "error 50024", "finished"}));
  EXPECT_NE(manager.errorToString(50024), manager.errorToString(50010));
}

TEST_F(ManagerWiredTest, ConnectionDetailsGoToTheUsageLog) {
  WiredCastScreenManeger manager(environment());
  UsbDeviceTypes::DeviceInfo device = iPhone();
  device.connectSessionID = "s1";
  device.castMode = 1;
  device.startTime = 1700000000;
  manager.iosWiredDetailUploads()->start("s1", device);
  manager.iosWiredDetailUploads()->updateOrientation("s1", 2);
  emit manager.iosWiredDetailUploads()->signalUploadRequested(device);
  ASSERT_EQ(usage.size(), 1u);
  EXPECT_EQ(usage[0].menuId, 15006);
  const Json::Value& record = usage[0].more;
  EXPECT_EQ(record["connectInfo"]["connectionCode"].asString(), "123456789");
  EXPECT_EQ(record["connectInfo"]["controlType"].asInt(), 4);
  EXPECT_EQ(record["connectInfo"]["netConnectionType"].asInt(), 1);
  EXPECT_EQ(record["connectInfo"]["castClarityLevel"].asInt(), 2);
  EXPECT_EQ(record["connectInfo"]["castFpsLevel"].asInt(), 1);
  EXPECT_EQ(record["connectInfo"]["connectSessionID"].asString(), "s1");
  EXPECT_EQ(record["userID"].asString(), "user-1");
  EXPECT_EQ(record["startTime"].asInt64(), 1700000000);
  EXPECT_GT(record["currentTime"].asInt64(), int64_t{1700000000} * 1000);
  EXPECT_EQ(record["targetDevice"]["deviceId"].asString(), "udid-1");
  EXPECT_EQ(record["resultCode"].asInt(), 0);

  // A DLNA connection that succeeded is reported at once, as its own route.
  castlane_sdk_dlna::DlnaManagerUpdate connected;
  connected.valid = connected.connectionSucceeded = true;
  connected.device.deviceId = "renderer";
  connected.device.connectType = CastScreen::Dlna;
  emit manager.dlnaAdapter()->signalManagerUpdate(connected);
  ASSERT_EQ(usage.size(), 2u);
  EXPECT_EQ(usage[1].more["connectInfo"]["controlType"].asInt(), CastScreen::Dlna);
}

TEST_F(ManagerWiredTest, UsbDeviceSlotsKeepTheListAndForward) {
  WiredCastScreenManeger manager(environment());
  QSignalSpy added(&manager, &WiredCastScreenManeger::signalNewSession);
  QSignalSpy removed(&manager, &WiredCastScreenManeger::signalRemoveSession);
  QSignalSpy changed(&manager, &WiredCastScreenManeger::signalUpdateSession);
  QSignalSpy errors(&manager, &WiredCastScreenManeger::signalErrorOccurred);
  QSignalSpy events(&manager, &WiredCastScreenManeger::signalSessionEventOccurred);

  UsbDeviceTypes::DeviceInfo phone = iPhone();
  manager.slotNewUsbDevice(phone);
  UsbDeviceTypes::DeviceInfo accessory = iPhone("aoa-1");
  accessory.deviceType = 5;
  manager.slotNewUsbDevice(accessory);  // the Android wired route does not take it yet
  EXPECT_EQ(added.count(), 2);
  EXPECT_EQ(manager.usbDevices().size(), 2);

  UsbDeviceTypes::DeviceInfo refreshed = phone;
  refreshed.deviceName = "Renamed";
  manager.slotUpdateUsbDevice(refreshed);
  ASSERT_EQ(changed.count(), 1);
  EXPECT_EQ(manager.usbDevices()[0].deviceName, "Renamed");

  manager.slotUsbEventOccurred(phone, 7);
  EXPECT_EQ(events.at(0).at(1).toInt(), 7);
  manager.slotUsbErrorOccurred(phone, 50010);
  ASSERT_EQ(errors.count(), 1);
  EXPECT_EQ(errors.at(0).at(2).toString(), manager.errorToString(50010));

  // A connected phone on another plug is a duplicate of the listed one.
  EXPECT_FALSE(manager.findWiredConnectedByIdDesc("IDENTITY-UDID-1", "udid-2")) << "listed, not casting";
  UsbDeviceTypes::DeviceInfo listedConnected = phone;
  listedConnected.state = 4;
  manager.slotUpdateUsbDevice(listedConnected);
  EXPECT_TRUE(manager.findWiredConnectedByIdDesc("IDENTITY-UDID-1", "udid-2"));
  EXPECT_FALSE(manager.findWiredConnectedByIdDesc("IDENTITY-UDID-1", "udid-1"));
  EXPECT_TRUE(manager.findWiredConnectedByIdDesc(QString(), "udid-1")) << "asked by id alone";

  manager.slotRemoveUsbDevice(phone);
  EXPECT_EQ(removed.count(), 1);
  EXPECT_EQ(manager.usbDevices().size(), 1);

  manager.slotBonjourServiceState(3010);
  manager.slotBonjourServiceState(5);
  EXPECT_EQ(repairs, QList<int>{5});
}

class LegacySession : public AbstractCastScreenSession {
 public:
  explicit LegacySession(const QString& deviceId) : AbstractCastScreenSession(6) { target_.deviceId = deviceId; }
  int state() const override { return 4; }
  void close(CastScreen::CastScreenCloseFlag) override { ++closes; }
  int closes = 0;
};

TEST_F(ManagerWiredTest, LegacySessionsReachTheManagersSignals) {
  WiredCastScreenManeger manager(environment());
  auto* session = new LegacySession("tv-1");
  QPointer<LegacySession> guard(session);
  manager.addDevice(session);
  QSignalSpy states(&manager, &WiredCastScreenManeger::signalSessionStateChanged);
  QSignalSpy finished(&manager, &WiredCastScreenManeger::signalSessionFinished);
  emit session->stateChanged(4);
  ASSERT_TRUE(route_test::spinUntil([&] { return states.count() == 1; }));
  EXPECT_EQ(states.at(0).at(0).value<CastScreen::TargetDevice>().deviceId, "tv-1");

  // Called directly, not by a session, the slot does nothing.
  manager.onSessionStateChanged(3);
  EXPECT_EQ(states.count(), 1);

  UsbDeviceTypes::DeviceInfo tv;
  tv.deviceId = "tv-1";
  manager.slot_close_session(tv);
  EXPECT_EQ(session->closes, 1);
  emit session->sessionFinished();
  ASSERT_TRUE(route_test::spinUntil([&] { return finished.count() == 1 && guard.isNull(); }));
}

TEST_F(ManagerWiredTest, AndroidWiredAdaptersForwardRequestsAndErrors) {
  WiredCastScreenManeger manager(environment());
  QSignalSpy errors(&manager, &WiredCastScreenManeger::signalErrorOccurred);
  auto* route = manager.androidWiredAdapter();
  auto* adapter = route->ensureReceiverAdapter("a1", iPhone("android-1"));
  EXPECT_EQ(route->ensureReceiverAdapter("a1", iPhone("android-1")), adapter) << "created once";
  QSignalSpy closeRequested(adapter, &castlane_sdk_android_wired::CastlaneSdkAndroidWiredReceiverSessionAdapter::signalCloseRequested);
  QSignalSpy finished(adapter, &castlane_sdk_android_wired::CastlaneSdkAndroidWiredReceiverSessionAdapter::signalSessionFinished);
  adapter->requestMediaError(58010);
  ASSERT_EQ(errors.count(), 1);
  EXPECT_EQ(errors.at(0).at(2).toString(), manager.errorToString(58010)) << "an empty text falls back to the code's";
  EXPECT_TRUE(manager.hasSessionConnect());
  adapter->requestClose(CastScreen::CastScreenCloseFlag::UserClose);
  EXPECT_EQ(closeRequested.count(), 1);
  EXPECT_EQ(finished.count(), 1);
  EXPECT_FALSE(route->hasAnySession());

  castlane_sdk_android_wired::AndroidWiredManagerUpdate update;
  update.device = iPhone("android-1");
  update.syncSessionState = true;
  update.state = 4;
  emit route->sdkAdapter()->signalManagerAction(update);
  EXPECT_EQ(synced, QStringList{"android-1=4"});
}

TEST(AirplayTvSearchHelp, StartsOnItsThreadAndAnnouncesASearchOnce) {
  rtmp_test::application();
  auto search = std::make_unique<CAirplayTvSearchHelp>();
  QSignalSpy events(search.get(), &CAirplayTvSearchHelp::signalSessionEventOccurred);
  search->startSearch();
  ASSERT_TRUE(route_test::spinUntil([&] { return events.count() == 1; }));
  EXPECT_EQ(events.at(0).at(1).toInt(), CAirplayTvSearchHelp::kSearchStartedEvent);
  EXPECT_EQ(events.at(0).at(0).value<CastScreen::TargetDevice>(), CastScreen::TargetDevice{});
  QMetaObject::invokeMethod(search.get(), &CAirplayTvSearchHelp::slot_timer_out, Qt::BlockingQueuedConnection);
  EXPECT_EQ(search->stepCount(), 2);
  QCoreApplication::processEvents();
  EXPECT_EQ(events.count(), 1) << "later steps only count";
  search.reset();
}

}  // namespace
