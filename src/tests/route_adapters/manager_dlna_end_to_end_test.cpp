// The wired cast manager's DLNA route with the real library, in a private network namespace:
// a GUPnP control point casts an ffmpeg-made clip served over HTTP; a stand-in receiver plays
// the URL the session adapter gives it and reports back, as the DLNA receiver does.

#include <gtest/gtest.h>

#include <QSignalSpy>

#include <fstream>
#include <sstream>

#include "dlna_e2e/probe_player.h"
#include "event_loop_wait.h"
#include "mgr/wired_cast_screen_maneger.h"
#include "rtmp_events.h"
#include "test_environment.h"
#include "testsupport/child_process.h"
#include "testsupport/loopback_services.h"
#include "testsupport/network_namespace.h"
#include "user/current_user.h"

namespace {

using castlane_sdk_dlna::CastlaneSdkDlnaReceiverSessionAdapter;
using route_test::spinUntil;
using zeph::testing::NetworkNamespace;
using namespace std::chrono_literals;

std::unique_ptr<NetworkNamespace> g_namespace;
std::string g_namespaceWhy;

constexpr const char* kRendererName = "Zeph DLNA route test";
constexpr int kMediaPort = 8766;

// Plays the session's URL with libavformat and reports as the DLNA receiver would.
class ProbeReceiver : public QObject {
 public:
  explicit ProbeReceiver(CastlaneSdkDlnaReceiverSessionAdapter* adapter) : adapter_(adapter) {
    using Adapter = CastlaneSdkDlnaReceiverSessionAdapter;
    connect(adapter, &Adapter::signalMediaUrl, this, &ProbeReceiver::open);
    connect(adapter, &Adapter::signalSwitchUrl, this, &ProbeReceiver::open);
    connect(adapter, &Adapter::signalPlay, this, [this] { progress(player_.Advance(), 1); });
    connect(adapter, &Adapter::signalPause, this, [this] { progress(player_.Advance(), 2); });
    connect(adapter, &Adapter::signalSeek, this,
            [this](double positionMs) { progress(player_.SeekTo(static_cast<int64_t>(positionMs)), 2); });
    connect(adapter, &Adapter::signalStop, this, [this] {
      if (!player_.IsOpen()) return;
      player_.Close();
      adapter_->reportFinished();
    });
    connect(adapter, &Adapter::signalFinished, this, [this] { finished_ = true; });
  }
  QStringList openedUrls() const { return opened_; }
  bool finished() const { return finished_; }

 private:
  void open(const QString& uri) {
    if (!player_.Open(uri.toStdString())) {
      adapter_->reportMediaError(52001);
      return;
    }
    opened_.append(uri);
    adapter_->reportLoaded(uri);
  }
  void progress(int64_t positionMs, int playState) {
    adapter_->reportMediaInfo(player_.DurationMs(), positionMs, playState);
  }

  CastlaneSdkDlnaReceiverSessionAdapter* adapter_;
  zephcc::testing::ProbePlayer player_;
  QStringList opened_;
  bool finished_ = false;
};

std::string readFile(const std::filesystem::path& path) {
  std::ifstream in(path);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

TEST(ManagerDlnaRoute, ControlPointCastsAClipThatReachesTheManagerAsASession) {
  if (!g_namespace) GTEST_SKIP() << g_namespaceWhy;
  rtmp_test::application();
  setCurrentUser(User(QStringLiteral("user-1"), QStringLiteral("token"), QString()));
  zeph::testing::TemporaryFolder folder;
  const auto clip = folder.path() / "clip.mp4";
  ASSERT_EQ(zeph::testing::runProgram({"ffmpeg", "-loglevel", "error", "-f", "lavfi", "-i",
                                       "testsrc=size=160x120:rate=25", "-t", "10", "-c:v", "mpeg4",
                                       "-movflags", "+faststart", "-y", clip.string()},
                                      60s),
            0);
  auto mediaServer = zeph::testing::ChildProcess::start(
      {"/usr/bin/python3", "-m", "http.server", "--bind", NetworkNamespace::kFirstAddress, "--directory",
       folder.path().string(), std::to_string(kMediaPort)},
      (folder.path() / "http.log").string());
  ASSERT_TRUE(mediaServer);

  WiredCastScreenManeger manager(route_test::testEnvironment(QString::fromLatin1(kRendererName)));
  QSignalSpy states(&manager, &WiredCastScreenManeger::signalSessionStateChanged);
  QSignalSpy finished(&manager, &WiredCastScreenManeger::signalSessionFinished);
  QSignalSpy renamed(&manager, &WiredCastScreenManeger::signalSessionTargetDeviceChanged);
  std::vector<std::unique_ptr<ProbeReceiver>> receivers;
  QObject::connect(&manager, &WiredCastScreenManeger::signalDlnaSdkSessionStarted,
                   [&](CastlaneSdkDlnaReceiverSessionAdapter* adapter) {
                     receivers.push_back(std::make_unique<ProbeReceiver>(adapter));
                   });
  manager.init();
  ASSERT_TRUE(manager.waitForStartup());
  ASSERT_TRUE(manager.dlnaAdapter()->isStarted());

  const std::string media = std::string("http://") + NetworkNamespace::kFirstAddress + ":" +
                            std::to_string(kMediaPort) + "/clip.mp4";
  const auto findingsPath = folder.path() / "control_point.log";
  std::vector<std::string> argv = {"/usr/bin/python3", DLNA_CONTROL_POINT_SCRIPT,
                                   "--interface", NetworkNamespace::kFirstInterface,
                                   "--address", NetworkNamespace::kFirstAddress,
                                   "--second-address", NetworkNamespace::kSecondAddress,
                                   "--name", kRendererName, "--media", media};
  if (zeph::testing::kDeadlineScale > 1) argv.push_back("--slow");
  auto controlPoint = zeph::testing::ChildProcess::start(argv, findingsPath.string());
  ASSERT_TRUE(controlPoint);
  std::optional<int> status;
  ASSERT_TRUE(spinUntil([&] {
    if (!controlPoint->running()) status = controlPoint->waitForExit(1s);
    return status.has_value();
  }, 150s));
  const std::string findings = readFile(findingsPath);
  EXPECT_EQ(*status, 0) << findings;
  for (const char* step : {R"("step": "set_uri", "error": null)", R"("step": "play", "error": null, "ok": true)",
                           R"("step": "pause", "error": null, "ok": true)",
                           R"("step": "seek", "error": null, "ok": true)",
                           R"("step": "stop", "error": null, "ok": true)"}) {
    EXPECT_NE(findings.find(step), std::string::npos) << step << "\n" << findings;
  }
  ASSERT_TRUE(spinUntil([&] { return finished.count() >= 1; })) << "the session did not end";

  // The control point also tries a second sender, which the library names a session of its own.
  const auto played = std::find_if(receivers.begin(), receivers.end(),
                                   [](const auto& receiver) { return !receiver->openedUrls().isEmpty(); });
  ASSERT_NE(played, receivers.end());
  EXPECT_EQ((*played)->openedUrls(), QStringList{QString::fromStdString(media)});
  EXPECT_TRUE((*played)->finished());
  QList<int> stateValues;
  for (const auto& args : states) stateValues.append(args.at(1).toInt());
  EXPECT_TRUE(stateValues.contains(2)) << "admitted, waiting for the start";
  EXPECT_TRUE(stateValues.contains(4)) << "playing";
  ASSERT_GE(renamed.count(), 1);
  EXPECT_EQ(renamed.last().at(0).value<CastScreen::TargetDevice>().deviceName, "Test clip");
  const auto device = finished.at(0).at(0).value<CastScreen::TargetDevice>();
  EXPECT_EQ(device.connectType, 5);
  EXPECT_FALSE(device.deviceId.isEmpty());

  manager.stop();
  EXPECT_FALSE(manager.dlnaAdapter()->isStarted());
  setCurrentUser(User{});
}

}  // namespace

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  // Listing the tests needs no namespace; running them enters one before any thread starts.
  if (!::testing::GTEST_FLAG(list_tests)) g_namespace = NetworkNamespace::enter(&g_namespaceWhy);
  const int result = RUN_ALL_TESTS();
  g_namespace.reset();
  return result;
}
