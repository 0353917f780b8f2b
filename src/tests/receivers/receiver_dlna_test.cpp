// The DLNA receiver with its file player: a clip served over loopback HTTP plays with picture
// and sound, answers seek, pause, play and stop, and reports progress each second; URLs that
// are not http or https are refused as open failures.

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QSignalSpy>

#include <chrono>
#include <cmath>
#include <optional>

#include "av/av_media_process.h"
#include "network/receiver_dlna/receiver_dlna.h"
#include "receiver_fixture.h"
#include "sdkAdapter/dlna/castlane_sdk_dlna_receiver_session_adapter.h"
#include "testsupport/captured_run.h"
#include "testsupport/child_process.h"
#include "testsupport/deadline.h"
#include "testsupport/loopback_services.h"
#include "vidora/vidora_library.h"

namespace {

using namespace std::chrono_literals;
using Adapter = castlane_sdk_dlna::CastlaneSdkDlnaReceiverSessionAdapter;
using zeph::testing::waitUntil;

using receiver_test::pumpUntil;

// URL playback needs the media core started, and stopped again before the process exits.
class MediaCoreLibrary : public ::testing::Environment {
 public:
  void SetUp() override { LM_Initialize(0); }
  void TearDown() override { LM_Terminate(); }
};
[[maybe_unused]] const auto* const mediaCore =
    ::testing::AddGlobalTestEnvironment(new MediaCoreLibrary);

using ReceiverDLNATest = receiver_test::ReceiverHostTest;

// A 4 s clip with a 1 kHz tone, served by python's HTTP server on loopback.
struct ServedClip {
  zeph::testing::TemporaryFolder folder;
  std::optional<zeph::testing::ChildProcess> server;
  QString url;
  std::string why;
};

std::unique_ptr<ServedClip> serveClip() {
  auto clip = std::make_unique<ServedClip>();
  const std::string path = (clip->folder.path() / "clip.mp4").string();
  const zeph::testing::CapturedRun made = zeph::testing::runCaptured(
      {"ffmpeg", "-hide_banner", "-loglevel", "error", "-y", "-f", "lavfi", "-i",
       "testsrc=size=320x240:rate=25:duration=4", "-f", "lavfi", "-i",
       "sine=frequency=1000:sample_rate=44100:duration=4", "-c:v", "libx264", "-pix_fmt",
       "yuv420p", "-c:a", "aac", "-shortest", path});
  if (made.status != 0) {
    clip->why = made.err;
    return clip;
  }
  const std::uint16_t port = zeph::testing::freeLoopbackPort();
  clip->server = zeph::testing::ChildProcess::start(
      {"python3", "-m", "http.server", std::to_string(port), "--bind", "127.0.0.1", "--directory",
       clip->folder.path().string()},
      (clip->folder.path() / "server.log").string());
  if (!clip->server ||
      !waitUntil([&] { return zeph::testing::loopbackPortAccepts(port); }, 10s)) {
    clip->why = "the HTTP server did not start";
    return clip;
  }
  clip->url = QStringLiteral("http://127.0.0.1:%1/clip.mp4").arg(port);
  return clip;
}

TEST_F(ReceiverDLNATest, ServedClipPlaysSeeksPausesAndStops) {
  const auto clip = serveClip();
  if (clip->url.isEmpty()) GTEST_SKIP() << clip->why;

  Adapter adapter(QStringLiteral("session-1"), QStringLiteral("renderer-1"));
  auto* receiver = new ReceiverDLNA;
  receiver->init(&adapter);
  EXPECT_EQ(receiver->getDeviceID(), QStringLiteral("renderer-1"));
  QSignalSpy loaded(receiver, &ReceiverDLNA::sig_play_loaded);
  QSignalSpy finished(receiver, &ReceiverDLNA::sig_play_finished);
  std::vector<std::array<long long, 3>> infos;
  QObject::connect(receiver, &ReceiverDLNA::sig_update_media_info, receiver,
                   [&](long long d, long long p, int s) { infos.push_back({d, p, s}); });

  // Commands before the first URL change nothing; stop still reports the end.
  emit adapter.signalPlay();
  emit adapter.signalSeek(100.0);
  emit adapter.signalStop();
  EXPECT_FALSE(receiver->hasMediaProcess());
  EXPECT_EQ(finished.count(), 1);

  emit adapter.signalMediaUrl(clip->url);
  ASSERT_TRUE(receiver->hasMediaProcess());
  AVMediaProcess* process = receiver->mediaProcess();
  const receiver_test::FrameSizes sizes(process, receiver);
  const receiver_test::AudioPeak peak(process, receiver);
  ASSERT_TRUE(pumpUntil([&] { return loaded.count() == 1; }));
  EXPECT_EQ(loaded.first().first().toString(), clip->url);
  ASSERT_TRUE(pumpUntil([&] { return sizes.count() > 0 && peak.value() > 1000 && infos.size() >= 3; }))
      << "sizes " << sizes.count() << ", peak " << peak.value() << ", infos " << infos.size();
  EXPECT_EQ(sizes.first(), QSize(320, 240));
  EXPECT_NEAR(static_cast<double>(infos.back()[0]), 4000.0, 200.0) << "duration";
  EXPECT_EQ(infos.back()[2], 1) << "playing";

  // A second URL ends the first item for the controller and opens in the same player.
  QSignalSpy urls(receiver, &ReceiverObject::sig_setUrl);
  const int finishedBeforeSwitch = finished.count();
  emit adapter.signalMediaUrl(clip->url);
  EXPECT_EQ(finished.count(), finishedBeforeSwitch + 1);
  EXPECT_EQ(urls.count(), 1);
  EXPECT_EQ(receiver->mediaProcess(), process) << "no second window or process";
  ASSERT_TRUE(pumpUntil([&] { return loaded.count() == 2; }));

  // Seek to 2.5 s (truncated to whole milliseconds), then pause: progress keeps coming with
  // state 2 and the position stands still.
  emit adapter.signalSeek(2500.9);
  ASSERT_TRUE(pumpUntil([&] { return infos.back()[1] >= 2500; }));
  emit adapter.signalPause();
  ASSERT_TRUE(pumpUntil([&] { return infos.back()[2] == 2; }));
  const long long pausedAt = infos.back()[1];
  const std::size_t seen = infos.size();
  ASSERT_TRUE(pumpUntil([&] { return infos.size() >= seen + 2; }));
  EXPECT_EQ(infos.back()[1], pausedAt);
  EXPECT_EQ(infos.back()[2], 2);

  // Playing on reaches the end of the clip: the controller is told, once.
  emit adapter.signalPlay();
  const int finishedBefore = finished.count();
  ASSERT_TRUE(pumpUntil([&] { return finished.count() > finishedBefore; }));
  EXPECT_GE(infos.back()[1], 3500);

  QSignalSpy closeRequests(&adapter, &Adapter::signalCloseRequested);
  EXPECT_TRUE(receiver->close());
  EXPECT_EQ(closeRequests.count(), 1);
  QCoreApplication::sendPostedEvents(receiver, QEvent::DeferredDelete);
}

// Local files and schemes other than http and https fail as open failures: the route gets
// 58005 and nothing is read.
TEST_F(ReceiverDLNATest, UrlsOtherThanHttpAreRefused) {
  for (const char* url : {"file:///etc/hostname", "/etc/hostname", "ftp://127.0.0.1/clip.mp4",
                          "rtmp://127.0.0.1/live/x", "concat:/etc/hostname", "http:///etc/hostname"}) {
    Adapter adapter(QStringLiteral("session-2"), QStringLiteral("renderer-2"));
    auto* receiver = new ReceiverDLNA;
    receiver->init(&adapter);
    QSignalSpy errors(receiver, &ReceiverObject::sig_error);
    QSignalSpy disconnects(&adapter, &Adapter::signalDisconnectRequested);
    QSignalSpy loaded(receiver, &ReceiverDLNA::sig_play_loaded);
    emit adapter.signalMediaUrl(QString::fromUtf8(url));
    ASSERT_TRUE(pumpUntil([&] { return disconnects.count() > 0; })) << url;
    EXPECT_EQ(errors.first().first().toInt(), 1) << url;
    EXPECT_EQ(disconnects.first().first().value<castlane_sdk_dlna::DlnaReceiverDisconnect>()
                  .appCompatibleCode,
              58005)
        << url;
    EXPECT_EQ(loaded.count(), 0) << url;
    receiver->close();
    QCoreApplication::sendPostedEvents(receiver, QEvent::DeferredDelete);
  }
}

}  // namespace
