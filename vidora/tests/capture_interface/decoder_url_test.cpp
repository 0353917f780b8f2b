// The decoder's URL mode over a local file, a loopback HTTP server and an RTMP stream that
// ffmpeg serves on loopback.

#include <signal.h>

#include <filesystem>
#include <optional>
#include <thread>

#include <gtest/gtest.h>

#include "interface_test_support.h"
#include "testsupport/child_process.h"
#include "testsupport/loopback_services.h"
#include "vidora/vidora_decoder_url.h"

namespace {

using interface_test::LibraryScope;
using interface_test::UrlDecoderProbe;
using namespace std::chrono_literals;

constexpr uint32_t kVideo = 0;
constexpr uint32_t kAudio = 1;
constexpr int kEnded = 2;
constexpr int kFrame = 1;

class DecoderUrl : public ::testing::Test {
 protected:
  LibraryScope library_;
};

TEST_F(DecoderUrl, FilePlaysToItsEndAndAFastSeekToZeroRestartsIt) {
  const std::string file = interface_test::MediaFile("plain.mp4");
  ASSERT_FALSE(file.empty());
  UrlDecoderProbe probe;
  ASSERT_EQ(probe.Open(file), 0);
  ASSERT_TRUE(probe.WaitForOpen());
  ASSERT_EQ(probe.openResult(), 0) << probe.openMessage();
  EXPECT_NEAR(static_cast<double>(probe.durationMs()), 4000, 200);

  LM_DecoderFrame* frame = nullptr;
  int64_t timestamp = -1;
  ASSERT_TRUE(probe.GrabUntil(kVideo, kFrame));
  // The record carries the engine's time in milliseconds, also as the frame's own pts.
  ASSERT_TRUE(zeph::testing::waitUntil(
      [&] { return Decoder_TryGrabFrame(probe.decoder(), kVideo, &frame, &timestamp) == kFrame; },
      5s));
  LM_DecoderFrameInfo info{};
  ASSERT_EQ(Decoder_GetFrameInfo(frame, &info), 0);
  EXPECT_EQ(info.width, 320);
  EXPECT_EQ(info.timestamp, timestamp);
  EXPECT_GT(timestamp, 0);
  EXPECT_LT(timestamp, 4000);
  Decoder_FrameRelease(&frame);

  int videoFrames = 0;
  int audioFrames = 0;
  ASSERT_TRUE(probe.GrabUntil(kVideo, kEnded, &videoFrames));
  ASSERT_TRUE(probe.GrabUntil(kAudio, kEnded, &audioFrames));
  EXPECT_GT(videoFrames, 50);
  EXPECT_GT(audioFrames, 50);
  EXPECT_GT(probe.packets(), 0);
  EXPECT_EQ(Decoder_TryGrabFrame(probe.decoder(), kVideo, &frame, nullptr), kEnded);

  Decoder_SeekFastMs(probe.decoder(), 0);
  videoFrames = 0;
  ASSERT_TRUE(probe.GrabUntil(kVideo, kFrame, &videoFrames));
  // From the start again: a full pass of frames before the end comes back.
  ASSERT_TRUE(probe.GrabUntil(kVideo, kEnded, &videoFrames));
  EXPECT_GT(videoFrames, 50);

  // An exact seek lands on the asked time, not on the key frame before it.
  Decoder_SeekMs(probe.decoder(), 2100);
  ASSERT_TRUE(zeph::testing::waitUntil(
      [&] { return Decoder_TryGrabFrame(probe.decoder(), kVideo, &frame, &timestamp) == kFrame; },
      5s));
  EXPECT_GE(timestamp, 2060);
  EXPECT_LT(timestamp, 2300);
  Decoder_FrameRelease(&frame);
  EXPECT_EQ(probe.interrupts(), 0);
}

TEST_F(DecoderUrl, PacketCallbackSetToNullStopsNotifications) {
  const std::string file = interface_test::MediaFile("long.mkv");
  ASSERT_FALSE(file.empty());
  UrlDecoderProbe probe;
  ASSERT_EQ(probe.Open(file), 0);
  ASSERT_TRUE(probe.WaitForOpen());
  ASSERT_TRUE(probe.GrabUntil(kVideo, kFrame));
  Decoder_SetPacketCallback(probe.decoder(), nullptr, nullptr);
  const int seen = probe.packets();
  ASSERT_TRUE(probe.GrabUntil(kVideo, kFrame));
  ASSERT_TRUE(probe.GrabUntil(kVideo, kFrame));
  std::this_thread::sleep_for(100ms);
  EXPECT_EQ(probe.packets(), seen);
}

TEST_F(DecoderUrl, LoopbackHttpServerDeliversFrames) {
  const std::string file = interface_test::MediaFile("plain.mp4");
  ASSERT_FALSE(file.empty());
  // ffmpeg serves the clip as FLV over HTTP on loopback, once.
  const std::string url =
      "http://127.0.0.1:" + std::to_string(zeph::testing::freeLoopbackPort()) + "/clip.flv";
  auto server = zeph::testing::ChildProcess::start(
      {"ffmpeg", "-v", "error", "-nostdin", "-i", file, "-c", "copy", "-f", "flv", "-listen", "1",
       url});
  ASSERT_TRUE(server);
  UrlDecoderProbe probe;
  const bool opened = zeph::testing::waitUntil(
      [&] { return probe.Open(url) == 0 && probe.WaitForOpen() && probe.openResult() == 0; },
      15s);
  ASSERT_TRUE(opened) << probe.openMessage();
  int frames = 0;
  ASSERT_TRUE(probe.GrabUntil(kVideo, kEnded, &frames));
  EXPECT_GT(frames, 50);
  ASSERT_TRUE(probe.GrabUntil(kAudio, kEnded));
}

TEST_F(DecoderUrl, UnreachableUrlGivesOneFailedOpenWithDurationZero) {
  const uint16_t port = zeph::testing::freeLoopbackPort();
  UrlDecoderProbe probe;
  ASSERT_EQ(probe.Open("http://127.0.0.1:" + std::to_string(port) + "/none.mp4"), 0);
  ASSERT_TRUE(probe.WaitForOpen());
  std::this_thread::sleep_for(200ms);
  EXPECT_EQ(probe.openCalls(), 1);
  EXPECT_NE(probe.openResult(), 0);
  EXPECT_EQ(probe.durationMs(), 0);
  EXPECT_FALSE(probe.openMessage().empty());
  EXPECT_FALSE(probe.nullContextSeen());
  LM_DecoderFrame* frame = nullptr;
  EXPECT_EQ(Decoder_TryGrabFrame(probe.decoder(), kVideo, &frame, nullptr), 0);
}

TEST_F(DecoderUrl, BadArgumentsAndOtherModes) {
  UrlDecoderProbe probe;
  EXPECT_EQ(Decoder_OpenUrl(nullptr, nullptr), -1);
  EXPECT_EQ(Decoder_OpenUrl(probe.decoder(), nullptr), -1);
  LM_DecoderUrlParams params{};
  EXPECT_EQ(Decoder_OpenUrl(probe.decoder(), &params), -1);
  Decoder_SeekMs(probe.decoder(), 1000);  // closed: nothing happens
  Decoder_SeekFastMs(nullptr, 0);
}

// A seek belongs to URL mode: on a push-mode handle it must not clear the stream's end.
TEST_F(DecoderUrl, SeeksLeaveAPushModeHandleAlone) {
  LM_Decoder* decoder = Decoder_Create();
  LM_DecoderStreamParams params{};
  params.mediaType = kVideo;
  params.codecID = 1;  // H.264
  ASSERT_EQ(Decoder_OpenStream(decoder, &params), 0);
  ASSERT_EQ(Decoder_SendEndOfStream(decoder), 0);
  LM_DecoderFrame* frame = nullptr;
  ASSERT_TRUE(zeph::testing::waitUntil(
      [&] { return Decoder_TryGrabFrame(decoder, kVideo, &frame, nullptr) == kEnded; }, 5s));
  Decoder_SeekMs(decoder, 0);
  Decoder_SeekFastMs(decoder, 0);
  EXPECT_EQ(Decoder_TryGrabFrame(decoder, kVideo, &frame, nullptr), kEnded);
  Decoder_Release(decoder);
}

// ffmpeg serving an endless live stream as an RTMP server on loopback.
std::optional<zeph::testing::ChildProcess> StartRtmpServer(const std::string& url) {
  return zeph::testing::ChildProcess::start(
      {"ffmpeg", "-v", "error", "-nostdin", "-re", "-f", "lavfi", "-i",
       "testsrc=size=320x240:rate=25", "-f", "lavfi", "-i", "sine=frequency=440", "-c:v",
       "libx264", "-preset", "ultrafast", "-tune", "zerolatency", "-g", "25", "-pix_fmt",
       "yuv420p", "-c:a", "aac", "-f", "flv", "-listen", "1", url});
}

TEST_F(DecoderUrl, RtmpStreamDeliversFramesAndAKilledServerGivesOneInterrupt) {
  const std::string url =
      "rtmp://127.0.0.1:" + std::to_string(zeph::testing::freeLoopbackPort()) + "/live/test";
  auto server = StartRtmpServer(url);
  ASSERT_TRUE(server);
  UrlDecoderProbe probe;
  // The server listens once ffmpeg is up; until then the open is refused.
  const bool opened = zeph::testing::waitUntil(
      [&] {
        if (probe.Open(url) != 0 || !probe.WaitForOpen()) return false;
        return probe.openResult() == 0;
      },
      15s);
  ASSERT_TRUE(opened) << probe.openMessage();
  int frames = 0;
  ASSERT_TRUE(zeph::testing::waitUntil(
      [&] { return probe.GrabUntil(kVideo, kFrame, &frames, 100ms) && frames >= 10; }, 15s));

  ::kill(server->pid(), SIGKILL);
  server->stop();
  // The host keeps taking frames, as a player would: the reader only meets the lost
  // connection once it has queued what was already on its way, and full queues would
  // hold it back.
  auto drain = [&] {
    probe.GrabUntil(kVideo, kEnded, nullptr, 10ms);
    probe.GrabUntil(kAudio, kEnded, nullptr, 10ms);
  };
  ASSERT_TRUE(zeph::testing::waitUntil([&] { drain(); return probe.interrupts() > 0; }, 20s));
  for (int i = 0; i < 10; ++i) drain();
  EXPECT_EQ(probe.interrupts(), 1);
}

}  // namespace
