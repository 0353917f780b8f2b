// The iOS wired route adapter against a scripted library table: service life cycle, session
// start and its failures, closes, library events, the route log and the USB start-up facts.

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <QStandardPaths>

#include <mutex>
#include <string>
#include <vector>

#include "config/settings.h"
#include "event_loop_wait.h"
#include "fake_castlane.h"
#include "ios_wired_events.h"
#include "rtmp_events.h"
#include "sdkAdapter/iosWired/castlane_sdk_ios_wired_route_cutover_adapter.h"
#include "sdkAdapter/iosWired/ios_wired_route_log.h"
#include "testsupport/loopback_services.h"

namespace {

using namespace castlane_sdk_ios_wired;
using Route = CastlaneSdkIosWiredRouteCutoverAdapter;
using ios_wired_test::iPhone;
using ios_wired_test::stateEvent;

// The session half of the scripted library.
struct Sessions {
  std::mutex mutex;
  std::vector<std::string> calls;
  zephcc_result_e createResult = ZEPHCC_RESULT_OK;
  bool createGivesHandle = true;
  zephcc_result_e startResult = ZEPHCC_RESULT_OK;
  std::string createdSessionKey;
  uint32_t startOptionsSize = 0;
  int handle = 0;

  void note(const std::string& call) {
    std::lock_guard lock(mutex);
    calls.push_back(call);
  }
  std::vector<std::string> all() {
    std::lock_guard lock(mutex);
    return calls;
  }
};

Sessions& sessions() {
  static Sessions s;
  return s;
}

zephcc_session_t* handle() { return reinterpret_cast<zephcc_session_t*>(&sessions().handle); }

zephcc_result_e sessionCreate(zephcc_service_t*, const zephcc_session_create_config_t* config, zephcc_session_t** out) {
  sessions().note("session_create");
  sessions().createdSessionKey = config->session_key;
  *out = sessions().createGivesHandle ? handle() : nullptr;
  return sessions().createResult;
}
zephcc_result_e sessionStart(zephcc_session_t*, const zephcc_session_start_options_t* options) {
  sessions().note("session_start");
  sessions().startOptionsSize = options->size;
  return sessions().startResult;
}
zephcc_result_e sessionStop(zephcc_session_t*) {
  sessions().note("session_stop");
  return ZEPHCC_RESULT_OK;
}
zephcc_result_e sessionCancel(zephcc_session_t*) {
  sessions().note("session_cancel");
  return ZEPHCC_RESULT_OK;
}
void sessionDestroy(zephcc_session_t*) { sessions().note("session_destroy"); }

CastlaneSdkIosWiredRouteCutoverApi scriptedApi() {
  namespace fake = fake_castlane;
  return CastlaneSdkIosWiredRouteCutoverApi{&fake::serviceCreate,   &fake::serviceStart, &fake::serviceStop,
                                           &fake::serviceRelease,  &fake::serviceSetCallbacks,
                                           &fake::serviceClearCallbacks, &sessionCreate, &sessionStart,
                                           &sessionStop,           &sessionCancel,      &sessionDestroy,
                                           &fake::resultMessage};
}

QString routeLogPath() {
  return QDir(Settings::instance()->getAirPlayOutputPath()).filePath(QStringLiteral("IOSLineScreenCast.log"));
}

QString routeLog() {
  QFile file(routeLogPath());
  return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

class IosWiredRouteTest : public ::testing::Test {
 protected:
  void SetUp() override {
    rtmp_test::application();
    fake_castlane::reset();
    Sessions& s = sessions();
    std::lock_guard lock(s.mutex);
    s.calls.clear();
    s.createResult = s.startResult = ZEPHCC_RESULT_OK;
    s.createGivesHandle = true;
    QFile::remove(routeLogPath());
    QObject::connect(&route, &Route::signalManagerUpdate, [this](const IosWiredManagerUpdate& u) { updates.append(u); });
  }

  // Connects a phone whose library session then starts; its id.
  QString connectedSession() {
    EXPECT_TRUE(route.connectDevice(iPhone()));
    return QString::fromStdString(sessions().createdSessionKey);
  }

  Route route{scriptedApi()};
  QList<IosWiredManagerUpdate> updates;
};

TEST_F(IosWiredRouteTest, ServiceStartsOnceAndStopsInItsStages) {
  route.stop();
  EXPECT_TRUE(routeLog().contains("service stop requested"));
  EXPECT_TRUE(routeLog().contains("service stopped"));
  QFile::remove(routeLogPath());

  ASSERT_TRUE(route.start());
  EXPECT_TRUE(route.isStarted());
  const QString firstLog = routeLog();
  EXPECT_TRUE(firstLog.contains("service start requested") && firstLog.contains("service started"));
  EXPECT_TRUE(route.start());
  EXPECT_EQ(routeLog(), firstLog) << "a second start logs nothing";

  const QString id = connectedSession();
  route.stop();
  EXPECT_FALSE(route.isStarted());
  const std::vector<std::string> expected{"create", "set_callbacks", "start", "clear_callbacks", "stop", "release"};
  EXPECT_EQ(fake_castlane::calls(), expected);
  EXPECT_EQ(sessions().all(), (std::vector<std::string>{"session_create", "session_start", "session_cancel",
                                                         "session_destroy"}));
  EXPECT_FALSE(route.hasAnySession());
  EXPECT_FALSE(route.providerBridge()->hasSession(id));

  fake_castlane::reset();
  fake_castlane::state().createResult = ZEPHCC_RESULT_INTERNAL_ERROR;
  QSignalSpy serviceErrors(&route, &Route::signalServiceError);
  EXPECT_FALSE(route.start());
  ASSERT_EQ(serviceErrors.count(), 1);
  EXPECT_EQ(serviceErrors.at(0).at(1).toString(), "internal error");
  EXPECT_TRUE(routeLog().contains(QStringLiteral("service create failed result=%1").arg(ZEPHCC_RESULT_INTERNAL_ERROR)));
}

TEST_F(IosWiredRouteTest, ConnectLogKeepsTheDevicesOwnTexts) {
  UsbDeviceTypes::DeviceInfo device = iPhone();
  device.serialNumber = QStringLiteral("SER%3%4");
  EXPECT_TRUE(route.connectDevice(device));
  EXPECT_TRUE(routeLog().contains("connect requested instance=usb-udid-1 serial=SER%3%4 vid=1452 pid=4776"))
      << routeLog().toStdString();
}

TEST_F(IosWiredRouteTest, AFailedStartIsDestroyedWithoutStopAndReported) {
  sessions().startResult = ZEPHCC_RESULT_UNSUPPORTED;
  EXPECT_TRUE(route.connectDevice(iPhone()));
  EXPECT_EQ(sessions().all(), (std::vector<std::string>{"session_create", "session_start", "session_destroy"}));
  EXPECT_EQ(sessions().startOptionsSize, 688u);
  EXPECT_FALSE(route.hasAnySession());
  QList<int> codes;
  for (const auto& update : updates) {
    if (update.errorOccurred) codes.append(update.appCompatibleCode);
  }
  EXPECT_EQ(codes, QList<int>{50005});
  EXPECT_TRUE(updates.last().finished);
  EXPECT_TRUE(routeLog().contains("session start failed"));

  // Created without a handle: the failure path with the library's result 0.
  updates.clear();
  sessions().calls.clear();
  sessions().startResult = ZEPHCC_RESULT_OK;
  sessions().createGivesHandle = false;
  EXPECT_TRUE(route.connectDevice(iPhone("udid-2")));
  EXPECT_EQ(sessions().all(), std::vector<std::string>{"session_create"});
  ASSERT_FALSE(updates.isEmpty());
  EXPECT_TRUE(updates.last().finished);
}

TEST_F(IosWiredRouteTest, ClosesStopCastingSessionsAndCancelStartingOnes) {
  const QString id = connectedSession();
  const QByteArray key = id.toUtf8();
  EXPECT_FALSE(route.closeSession(QString()));
  EXPECT_FALSE(routeLog().contains("session close requested session= "));
  fake_castlane::deliver(stateEvent(key.constData(), 8));
  EXPECT_TRUE(route.closeSession(id));
  EXPECT_TRUE(route.closeSession(id)) << "a second close makes no library call";
  EXPECT_EQ(sessions().all(), (std::vector<std::string>{"session_create", "session_start", "session_stop"}));

  sessions().calls.clear();
  UsbDeviceTypes::DeviceInfo second = iPhone("udid-2");
  ASSERT_TRUE(route.connectDevice(second));
  const QString secondId = QString::fromStdString(sessions().createdSessionKey);
  EXPECT_EQ(route.findSessionId(second), secondId);
  EXPECT_TRUE(route.closeSession(CastScreen::TargetDevice(second)));
  EXPECT_EQ(sessions().all().back(), "session_cancel");
  CastScreen::TargetDevice stranger;
  stranger.deviceId = "nobody";
  EXPECT_FALSE(route.closeSession(stranger));
}

TEST_F(IosWiredRouteTest, LibraryEventsMoveTheTableAndCleanUpOnce) {
  const QString id = connectedSession();
  const QByteArray key = id.toUtf8();
  // Matched through the device text when the session text is not a key.
  fake_castlane::deliver(stateEvent("not-a-session", 11, "udid-1"));
  sessions().calls.clear();
  EXPECT_TRUE(route.closeSession(id)) << "terminal: no library call";
  EXPECT_TRUE(sessions().all().empty());

  zephcc_event_t cleanup = stateEvent(key.constData(), 12);
  ios_wired_test::withFacts(cleanup);
  ios_wired_test::putFacts<uint32_t>(cleanup, kFactsKind, kFactsKindCleanup);
  ios_wired_test::putFacts<uint8_t>(cleanup, kFactsCleanupComplete, 1);
  ios_wired_test::putAt<uint32_t>(cleanup, 1108, 7);  // the transport diagnostic word
  fake_castlane::deliver(cleanup);
  fake_castlane::deliver(cleanup);
  ASSERT_TRUE(route_test::spinUntil([&] { return !sessions().all().empty(); }));
  QCoreApplication::processEvents();
  EXPECT_EQ(sessions().all(), std::vector<std::string>{"session_destroy"});
  EXPECT_FALSE(route.findSessionId(iPhone()).size());

  // The manager's share of the events reaches the provider bridge queued.
  ASSERT_TRUE(route_test::spinUntil([&] { return !updates.isEmpty() && updates.last().staleEvent; }));
  EXPECT_TRUE(routeLog().contains(QStringLiteral("sdk_event=2 session=%1 device= sequence=0 state=0->12 kind=5").arg(id)));
  EXPECT_TRUE(routeLog().contains(QStringLiteral("transport_diagnostic=7 first_media=0 terminal=0 cleanup_complete=1")));
}

TEST_F(IosWiredRouteTest, UsbStartupFactsAnswerOnlyWithAHook) {
  IosWiredUsbStartupQuery query{32, 0, "usb-1", "SERIAL", 0x05ac, 0x12a8};
  IosWiredUsbStartupFacts facts{16, 2, 0, {}, 0};
  EXPECT_EQ(Route::usbStartupFactsProvider(&query, &facts, &route), ZEPHCC_RESULT_UNSUPPORTED);
  EXPECT_EQ(facts.state, 2);

  IosWiredPolicyHooks hooks;
  UsbDeviceTypes::DeviceInfo asked;
  hooks.usbStartupFacts = [&asked](const UsbDeviceTypes::DeviceInfo& device) {
    asked = device;
    return IosWiredUsbStartupAnswer{4, true, 28};
  };
  route.setPolicyHooks(hooks);
  query.size = 31;
  EXPECT_EQ(Route::usbStartupFactsProvider(&query, &facts, &route), ZEPHCC_RESULT_INVALID_ARGUMENT);
  query.size = 32;
  facts.size = 15;
  EXPECT_EQ(Route::usbStartupFactsProvider(&query, &facts, &route), ZEPHCC_RESULT_INVALID_ARGUMENT);
  EXPECT_EQ(facts.state, 2) << "nothing written";
  facts.size = 16;
  ASSERT_EQ(Route::usbStartupFactsProvider(&query, &facts, &route), ZEPHCC_RESULT_OK);
  EXPECT_EQ(facts.state, 4);
  EXPECT_EQ(facts.busy, 1);
  EXPECT_EQ(facts.problemCode, 28);
  EXPECT_EQ(asked.instanceId, "usb-1");
  EXPECT_EQ(asked.serialNumber, "SERIAL");
  EXPECT_EQ(asked.vendorId, 0x05acu);
  EXPECT_EQ(asked.deviceType, 3);

  // With a hook, the start options carry the provider.
  ASSERT_TRUE(route.connectDevice(iPhone()));
}

TEST(IosWiredRouteLog, OneLinePerMessageAndAFreshFileAbove2MiB) {
  zeph::testing::TemporaryFolder folder;
  const QString directory = QString::fromStdString((folder.path() / "nested" / "logs").string());
  appendIosWiredRouteLog(directory, QStringLiteral("one\ntwo\rthree"));
  const QString path = QDir(directory).filePath(QStringLiteral("IOSLineScreenCast.log"));
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  const QByteArray text = file.readAll();
  file.close();
  EXPECT_TRUE(text.endsWith(" [info] CastlaneIosWired : one two three\r\n")) << text.constData();
  EXPECT_EQ(text.count('\n'), 1);

  for (qint64 size : {kIosWiredRouteLogLimit, kIosWiredRouteLogLimit + 1}) {
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(QByteArray(size, 'x'));
    file.close();
    appendIosWiredRouteLog(directory, QStringLiteral("next"));
    const qint64 after = QFileInfo(path).size();
    if (size == kIosWiredRouteLogLimit) {
      EXPECT_GT(after, kIosWiredRouteLogLimit) << "exactly 2 MiB is appended to";
    } else {
      EXPECT_LT(after, 100) << "above 2 MiB starts afresh";
    }
  }
}

}  // namespace
