// The wired cast manager's signal interface and how it acts on the routes' update records.

#include <gtest/gtest.h>

#include <QMetaObject>
#include <QSignalSpy>

#include "mgr/wired_cast_screen_maneger.h"
#include "rtmp_events.h"
#include "test_environment.h"

namespace {

using castlane_sdk_dlna::DlnaManagerUpdate;
using castlane_sdk_ios_airplay::IosAirPlayManagerAction;
using castlane_sdk_ios_airplay::IosAirPlayManagerUpdate;

class ManagerInterfaceTest : public ::testing::Test {
 protected:
  void SetUp() override { rtmp_test::application(); }

  WiredCastScreenManeger::Environment environment() {
    auto env = route_test::testEnvironment(QStringLiteral("Zeph"));
    env.notifyUser = [this](const QString& text) { notices.append(text); };
    return env;
  }
  QStringList notices;
};

CastScreen::TargetDevice device(const char* id) {
  CastScreen::TargetDevice d;
  d.deviceId = QString::fromLatin1(id);
  d.deviceName = QStringLiteral("Phone");
  return d;
}

TEST_F(ManagerInterfaceTest, MetaObjectOffersTheInterface) {
  WiredCastScreenManeger manager(environment());
  EXPECT_STREQ(manager.metaObject()->className(), "WiredCastScreenManeger");
  EXPECT_NE(manager.qt_metacast("WiredCastScreenManeger"), nullptr);
  EXPECT_EQ(manager.qt_metacast("CAirplayTvSearchHelp"), nullptr);
  EXPECT_TRUE(QMetaType::fromName("CastScreen::TargetDevice").isValid());
  EXPECT_TRUE(QMetaType::fromName("castlane_sdk_rtmp::RtmpUiState").isValid());

  // The two-argument form of the error signal delivers an empty text.
  QSignalSpy errors(&manager, &WiredCastScreenManeger::signalErrorOccurred);
  ASSERT_TRUE(QMetaObject::invokeMethod(&manager, "signalErrorOccurred", Q_ARG(CastScreen::TargetDevice, device("d")),
                                        Q_ARG(int, 40)));
  ASSERT_EQ(errors.count(), 1);
  EXPECT_TRUE(errors.at(0).at(2).toString().isEmpty());

  // The three-argument form of the AirPlay service error passes no message: the code's text is shown.
  ASSERT_TRUE(QMetaObject::invokeMethod(&manager, "slot_ios_wireless_service_error", Q_ARG(int, 40),
                                        Q_ARG(QString, QStringLiteral("Phone")), Q_ARG(QString, QStringLiteral("d"))));
  ASSERT_EQ(notices.size(), 1);
  EXPECT_EQ(notices[0], QStringLiteral("Phone: ") + manager.errorToString(40));
  ASSERT_TRUE(QMetaObject::invokeMethod(&manager, "slot_dlna_service_error", Q_ARG(int, 123456)));

  for (const char* signal : {"signalSessionStateChanged(CastScreen::TargetDevice,int)",
                             "signalSessionFinished(CastScreen::TargetDevice)",
                             "signalDlnaSdkSessionStarted(castlane_sdk_dlna::CastlaneSdkDlnaReceiverSessionAdapter*)",
                             "signalRtmpSdkSessionStarted(castlane_sdk_rtmp::CastlaneSdkRtmpReceiverSessionAdapter*)",
                             "signalRtmpUiStateChanged(castlane_sdk_rtmp::RtmpUiState)", "signalTvServiceFinish()"}) {
    EXPECT_GE(manager.metaObject()->indexOfSignal(signal), 0) << signal;
  }
  EXPECT_EQ(manager.rtmpServiceConfig().maxSessions, 9999u);
  EXPECT_EQ(manager.rtmpServiceConfig().deliveryMode, 0u);
  EXPECT_EQ(manager.rtmpUiState(), castlane_sdk_rtmp::RtmpUiState{});
}

TEST_F(ManagerInterfaceTest, RouteUpdatesBecomeManagerSignalsInTheirOrder) {
  WiredCastScreenManeger manager(environment());
  QStringList seen;
  route_test::recordSessionSignals(manager, &seen);

  DlnaManagerUpdate playing;
  playing.valid = playing.stateChanged = playing.startDetailUpload = true;
  playing.sessionId = "dlna-session-1";
  playing.device = device("r1");
  playing.state = 4;
  emit manager.dlnaAdapter()->signalManagerUpdate(playing);
  EXPECT_TRUE(manager.detailUploads()->isRunning("dlna-session-1"));
  DlnaManagerUpdate repeated;
  repeated.valid = repeated.suppressed = repeated.errorOccurred = true;
  repeated.appCompatibleCode = 40;
  emit manager.dlnaAdapter()->signalManagerUpdate(repeated);  // suppressed: nothing
  DlnaManagerUpdate closed;
  closed.valid = closed.sessionFinished = closed.stopDetailUpload = closed.errorOccurred = closed.stateChanged = true;
  closed.sessionId = "dlna-session-1";
  closed.device = device("r1");
  closed.state = 6;
  closed.appCompatibleCode = 40003;
  emit manager.dlnaAdapter()->signalManagerUpdate(closed);
  EXPECT_FALSE(manager.detailUploads()->isRunning("dlna-session-1"));
  EXPECT_EQ(seen, (QStringList{"state 4", "state 6", "error 40003", "finished"}));

  seen.clear();
  IosAirPlayManagerUpdate refused;
  refused.valid = refused.stateChanged = true;
  refused.action = IosAirPlayManagerAction::ServiceError;
  refused.appCompatibleCode = 40;
  refused.device = device("AA:BB");
  refused.state = 6;
  emit manager.airPlayAdapter()->signalManagerUpdate(refused);
  EXPECT_TRUE(seen.isEmpty()) << "a refused admission is shown as a service error only";
  EXPECT_EQ(notices.size(), 1);
  IosAirPlayManagerUpdate casting;
  casting.valid = casting.stateChanged = casting.startDetailUpload = true;
  casting.sessionId = "s1";
  casting.state = 4;
  emit manager.airPlayAdapter()->signalManagerUpdate(casting);
  IosAirPlayManagerUpdate late;
  late.valid = late.closedSessionEvent = late.stopTelemetry = true;
  late.sessionId = "s1";
  emit manager.airPlayAdapter()->signalManagerUpdate(late);
  EXPECT_FALSE(manager.detailUploads()->isRunning("s1"));
  EXPECT_EQ(seen, QStringList{"state 4"});

  // RTMP service errors carry the code's text too.
  seen.clear();
  emit manager.rtmpAdapter()->signalErrorOccurred(CastScreen::TargetDevice{}, 59006);
  EXPECT_EQ(seen, QStringList{"error 59006"});
}

}  // namespace
