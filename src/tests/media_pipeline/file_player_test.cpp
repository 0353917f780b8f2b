// The file player against a local clip: open failures, the audio-driven timeline (20 ms blocks
// of 48 kHz stereo, video no earlier than the first audio, colour fields left at 0), seeking,
// pausing, and the single end of playback.

#include <gtest/gtest.h>

#include <QSignalSpy>

#include <chrono>
#include <thread>

#include "av/av_media_file_player.h"
#include "testsupport/captured_run.h"
#include "testsupport/child_process.h"
#include "testsupport/loopback_services.h"
#include "vidora/vidora_library.h"

namespace {

using namespace std::chrono_literals;

class MediaCoreLibrary : public ::testing::Environment {
 public:
  void SetUp() override { LM_Initialize(0); }
  void TearDown() override { LM_Terminate(); }
};
[[maybe_unused]] const auto* const mediaCore =
    ::testing::AddGlobalTestEnvironment(new MediaCoreLibrary);

// Drives the player like the media thread: update, then take what it offers.
struct Driver {
  AVMediaFilePlayer& player;
  std::vector<AVMediaDecodedAudioFrame> audio;
  std::vector<AVMediaDecodedVideoFrame> video;
  int videoBeforeAudio = 0;

  void tick() {
    player.update();
    AVMediaDecodedAudioFrame block;
    while (player.takeAudioFrame(&block)) audio.push_back(block);
    AVMediaDecodedVideoFrame frame;
    while (player.takeVideoFrame(&frame)) {
      if (audio.empty()) ++videoBeforeAudio;
      video.push_back(frame);
      player.releaseVideoFrame(frame);
    }
  }
  template <typename Condition>
  bool runUntil(Condition condition, std::chrono::milliseconds limit = 10s) {
    return zeph::testing::waitUntil(
        [&] {
          for (int i = 0; i < 20; ++i) {
            tick();
            if (condition()) return true;
            std::this_thread::sleep_for(1ms);
          }
          return false;
        },
        limit);
  }
};

TEST(FilePlayerTest, OpenFailuresAreErrorOne) {
  AVMediaFilePlayer player;
  EXPECT_FALSE(player.open(QString()));
  EXPECT_EQ(player.takeError(), 1);
  EXPECT_EQ(player.takeError(), 0) << "taken once";

  EXPECT_TRUE(player.open(QStringLiteral("/nonexistent/clip.mp4"))) << "the open goes on in the library";
  Driver driver{player};
  ASSERT_TRUE(driver.runUntil([&] { return player.state() == AVMediaFilePlayer::Stopped; }));
  EXPECT_EQ(player.takeError(), 1);
}

TEST(FilePlayerTest, TimelineSeekPauseAndEnd) {
  zeph::testing::TemporaryFolder folder;
  const std::string path = (folder.path() / "clip.mp4").string();
  const zeph::testing::CapturedRun made = zeph::testing::runCaptured(
      {"ffmpeg", "-hide_banner", "-loglevel", "error", "-y", "-f", "lavfi", "-i",
       "testsrc=size=160x120:rate=25:duration=2", "-f", "lavfi", "-i",
       "sine=frequency=1000:sample_rate=44100:duration=2", "-c:v", "libx264", "-pix_fmt",
       "yuv420p", "-color_range", "pc", "-color_primaries", "bt709", "-c:a", "aac", "-shortest",
       path});
  if (made.status != 0) GTEST_SKIP() << made.err;

  AVMediaFilePlayer player;
  QSignalSpy opened(&player, &AVMediaFilePlayer::mediaOpened);
  QSignalSpy infos(&player, &AVMediaFilePlayer::mediaInfoUpdated);
  QSignalSpy finished(&player, &AVMediaFilePlayer::playFinished);
  ASSERT_TRUE(player.open(QString::fromStdString(path)));
  Driver driver{player};
  ASSERT_TRUE(driver.runUntil([&] { return driver.audio.size() >= 10 && !driver.video.empty(); }));
  EXPECT_EQ(opened.count(), 1);
  EXPECT_EQ(driver.videoBeforeAudio, 0) << "video waits for the first audio";
  for (std::size_t i = 0; i < 10; ++i) {
    const AVMediaDecodedAudioFrame& block = driver.audio[i];
    EXPECT_EQ(block.sampleRate, 48000);
    EXPECT_EQ(block.channels, 2);
    EXPECT_EQ(block.samples, 960);
    if (i > 0) EXPECT_EQ(block.pts - driver.audio[i - 1].pts, 20) << i;
  }
  const AVMediaDecodedVideoFrame& frame = driver.video.front();
  EXPECT_EQ(frame.width, 160);
  EXPECT_EQ(frame.colorRange + frame.colorPrimaries + frame.colorTransfer + frame.colorSpace +
                frame.chromaLocation,
            0)
      << "colour fields stay 0 whatever the file declares";

  // A seek lands the first block after it on the target; a negative one on 0.
  player.seek(1000);
  driver.audio.clear();
  ASSERT_TRUE(driver.runUntil([&] { return !driver.audio.empty(); }));
  EXPECT_EQ(driver.audio.front().pts, 1000);
  player.seek(-5);
  driver.audio.clear();
  ASSERT_TRUE(driver.runUntil([&] { return !driver.audio.empty(); }));
  EXPECT_EQ(driver.audio.front().pts, 0);

  // Paused, the position stands still and progress keeps coming with state 2.
  player.pause();
  const std::int64_t pausedAt = player.position();
  infos.clear();
  ASSERT_TRUE(driver.runUntil([&] { return infos.count() >= 1; }, 5s));
  EXPECT_EQ(infos.last().at(2).toInt(), AVMediaFilePlayer::Paused);
  EXPECT_EQ(player.position(), pausedAt);

  // Played to the end: one end of playback, after progress with state 0.
  player.play();
  ASSERT_TRUE(driver.runUntil([&] { return finished.count() > 0; }, 15s));
  EXPECT_EQ(infos.last().at(2).toInt(), AVMediaFilePlayer::Stopped);
  for (int i = 0; i < 50; ++i) driver.tick();
  EXPECT_EQ(finished.count(), 1);
  EXPECT_EQ(player.takeError(), 0);
  player.close();
}

}  // namespace
