// The wired cast manager's AirPlay route with the real library: the scripted sender mirrors a
// sample to the receiver it finds advertised in the DNS-SD sandbox; a recording initializer
// stands in for the media manager.

#include <gtest/gtest.h>

#include <QProcess>
#include <QSignalSpy>

#include <future>
#include <memory>

#include "event_loop_wait.h"
#include "listening_ports.h"
#include "mgr/wired_cast_screen_maneger.h"
#include "rtmp_events.h"
#include "test_environment.h"
#include "tests/airplay_core/scripted_sender.h"
#include "testsupport/child_process.h"
#include "testsupport/loopback_services.h"
#include "user/current_user.h"

namespace {

using castlane_sdk_ios_airplay::CastlaneSdkIosAirPlayReceiverSessionAdapter;
using castlane_sdk_ios_airplay::IosAirPlayReceiverInitialization;
using route_test::spinUntil;
using namespace std::chrono_literals;
namespace airplay_testing = zephcastlane::airplay_core::testing;

// What the receiver of the session would have been given.
struct RecordingReceiver {
  QStringList steps;
  QByteArray video;
  QList<int> codecs;
  int audioSetups = 0;
  int audioPackets = 0;
  int volumes = 0;
  bool finished = false;
  IosAirPlayReceiverInitialization initialization;
};

// The AirPlay services the sandbox's daemon announces, as avahi-browse lists them.
QString browseAirPlay() {
  QProcess browse;
  browse.start(QStringLiteral("avahi-browse"), {QStringLiteral("-pt"), QStringLiteral("_airplay._tcp")});
  if (!browse.waitForFinished(static_cast<int>(zeph::testing::allowed(std::chrono::seconds(10)).count()))) {
    browse.kill();
    browse.waitForFinished();
  }
  return QString::fromUtf8(browse.readAllStandardOutput());
}

TEST(ManagerAirPlayRoute, ScriptedSenderMirrorsThroughTheManagersRoute) {
  std::string why;
  auto sandbox = zeph::testing::AvahiSandbox::start(&why);
  if (!sandbox) GTEST_SKIP() << why;
  ::setenv("AVAHI_COMPAT_NOWARN", "1", 1);
  ::setenv("SENDER_TIMING_SILENCE", "0.1", 1);
  zeph::testing::TemporaryFolder folder;
  ::setenv("XDG_STATE_HOME", (folder.path() / "state").c_str(), 1);
  rtmp_test::application();
  ASSERT_EQ(zephcc_testing_set_fairplay(&airplay_testing::ScriptedSenderFairPlay()), ZEPHCC_RESULT_OK);
  const auto sample = folder.path() / "sample.h264";
  ASSERT_EQ(zeph::testing::runProgram({"ffmpeg", "-v", "error", "-f", "lavfi", "-i", "testsrc=size=128x96:rate=10",
                                       "-frames:v", "6", "-c:v", "libx264", "-pix_fmt", "yuv420p", "-bsf:v",
                                       "h264_mp4toannexb", "-f", "h264", sample.string()}),
            0);
  setCurrentUser(User(QStringLiteral("user-1"), QStringLiteral("token"), QString()));

  RecordingReceiver receiver;
  auto environment = route_test::testEnvironment(QStringLiteral("Zeph AirPlay route test"));
  auto computerName = std::make_shared<QString>(QStringLiteral("Zeph AirPlay route test"));
  environment.computerName = [computerName] { return *computerName; };
  environment.airPlayReceiverInitializer = [&receiver](CastlaneSdkIosAirPlayReceiverSessionAdapter* adapter,
                                                       const CastScreen::TargetDevice& device) {
    using Adapter = CastlaneSdkIosAirPlayReceiverSessionAdapter;
    receiver.steps.append(QStringLiteral("receiver for %1").arg(device.deviceName));
    receiver.initialization = adapter->initialization();
    QObject::connect(adapter, &Adapter::signalVideoData, [&receiver](const QByteArray& data) { receiver.video += data; });
    QObject::connect(adapter, &Adapter::signalVideoCodec, [&receiver](int codec) { receiver.codecs.append(codec); });
    QObject::connect(adapter, &Adapter::signalAudioInitialize, [&receiver](int) { ++receiver.audioSetups; });
    QObject::connect(adapter, &Adapter::signalAudioData, [&receiver](int, const QByteArray&) { ++receiver.audioPackets; });
    QObject::connect(adapter, &Adapter::signalAudioSetVolume, [&receiver](float) { ++receiver.volumes; });
    QObject::connect(adapter, &Adapter::signalSessionFinished, [&receiver] { receiver.finished = true; });
    return true;
  };
  WiredCastScreenManeger manager(environment);
  QObject::connect(&manager, &WiredCastScreenManeger::signalSessionStateChanged,
                   [&receiver](const CastScreen::TargetDevice&, int state) {
                     receiver.steps.append(QStringLiteral("state %1").arg(state));
                   });
  QObject::connect(&manager, &WiredCastScreenManeger::signalSessionFinished,
                   [&receiver](const CastScreen::TargetDevice&) { receiver.steps.append(QStringLiteral("finished")); });
  QSignalSpy errors(&manager, &WiredCastScreenManeger::signalErrorOccurred);

  const std::set<int> before = route_test::listeningTcpPorts();
  manager.startIosAirPlaySdkRoute();
  ASSERT_TRUE(manager.airPlayAdapter()->isStarted());
  std::set<int> opened;
  for (int port : route_test::listeningTcpPorts()) {
    if (before.count(port) == 0) opened.insert(port);
  }
  const int port = route_test::rtspPortAmong(opened);
  ASSERT_GT(port, 0) << "the receiver does not listen";

  std::optional<int> senderStatus;
  auto sender = std::async(std::launch::async, [&] {
    return airplay_testing::RunScriptedSender({"python3", AIRPLAY_SENDER_SCRIPT, std::to_string(port), sample.string(),
                                               (folder.path() / "expected.h264").string()},
                                              folder.path() / "sender.log", &senderStatus);
  });
  ASSERT_TRUE(spinUntil([&] { return sender.wait_for(0s) == std::future_status::ready; }, 120s));
  const std::string output = sender.get();
  EXPECT_EQ(senderStatus, std::optional<int>(0)) << output;
  ASSERT_TRUE(spinUntil([&] { return receiver.steps.contains("finished"); }, 30s)) << output;

  // The receiver exists before the session is answered and set up (library states 6 and 7
  // each report connecting); it casts, and TEARDOWN's stopping event, which is the session's
  // terminal one, ends it.
  EXPECT_EQ(receiver.steps, (QStringList{"receiver for Test Sender", "state 3", "state 3", "state 4", "state 5",
                                         "finished"}))
      << receiver.steps.join(", ").toStdString() << "\n" << output;
  EXPECT_EQ(receiver.initialization.device.connectType, 3);
  EXPECT_EQ(receiver.initialization.renderContextType, 3u);
  EXPECT_TRUE(receiver.codecs.contains(1));
  const auto expected = airplay_testing::ReadFile(folder.path() / "expected.h264");
  ASSERT_FALSE(expected.empty());
  EXPECT_EQ(receiver.video, QByteArray(reinterpret_cast<const char*>(expected.data()), qsizetype(expected.size())));
  EXPECT_GE(receiver.audioSetups, 1);
  EXPECT_GE(receiver.audioPackets, 1);
  EXPECT_TRUE(receiver.finished);
  EXPECT_EQ(errors.count(), 0);

  // A new computer name reaches the announcement once no session is open.
  *computerName = QStringLiteral("ZephAirPlayRenamed");
  manager.checkIosWirelessHostName();
  EXPECT_TRUE(manager.airPlayAdapter()->isStarted());
  EXPECT_TRUE(spinUntil([] { return browseAirPlay().contains("ZephAirPlayRenamed"); }, 30s));

  manager.stop();
  EXPECT_FALSE(manager.airPlayAdapter()->isStarted());
  zephcc_testing_set_fairplay(nullptr);
  setCurrentUser(User{});
}

}  // namespace
