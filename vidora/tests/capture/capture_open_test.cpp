// Opening inputs of every kind: files of several containers, HLS over loopback HTTP,
// still pictures, 10-bit video and bytes or packets pushed by the host.

#include <gtest/gtest.h>

#include <fstream>
#include <thread>

#include "capture_test_support.h"
#include "testsupport/child_process.h"

extern "C" {
#include <libavformat/avformat.h>
#include <libavutil/pixfmt.h>
}

using capture_test::CaptureHarness;
using capture_test::MediaFile;

namespace {

struct FileCase {
  const char* name;
  int width;
  int height;
  double rotation;
  bool hasAudio;
  int64_t firstPtsAtLeastMs;
};

class CaptureOpenFile : public ::testing::TestWithParam<FileCase> {};

TEST_P(CaptureOpenFile, OpensWithTheRightParameters) {
  const FileCase& c = GetParam();
  const std::string path = MediaFile(c.name);
  ASSERT_FALSE(path.empty()) << "ffmpeg could not make " << c.name;
  CaptureHarness harness;
  ASSERT_EQ(harness.Open(path), 0) << harness.result().message;
  const auto& result = harness.result();
  EXPECT_EQ(result.message, "No error");
  ASSERT_TRUE(result.hasVideo);
  EXPECT_EQ(result.video.width, c.width);
  EXPECT_EQ(result.video.height, c.height);
  EXPECT_EQ(result.video.pixelFormat, AV_PIX_FMT_YUV420P);
  EXPECT_NEAR(result.video.frameRate, 25.0, 0.01);
  EXPECT_EQ(result.hasAudio, c.hasAudio);
  if (c.hasAudio) {
    EXPECT_EQ(result.audio.sampleRate, 44100);
    EXPECT_EQ(result.audio.channels, 1);
  }
  EXPECT_EQ(result.context.seekable, 1);
  EXPECT_EQ(result.context.realTime, 0);
  EXPECT_NEAR(static_cast<double>(result.context.durationMs), 4000, 200);

  SCMediaInfo* info = harness.core().GetMediaInfo();
  ASSERT_NE(info, nullptr);
  EXPECT_NE(std::string(info->text).find("Stream #0:0"), std::string::npos) << info->text;

  bool gotVideo = harness.GrabUntil(AVMEDIA_TYPE_VIDEO, [&](const SCFrame& frame) {
    EXPECT_EQ(frame.width, c.width);
    EXPECT_EQ(frame.format, AV_PIX_FMT_YUV420P);
    EXPECT_DOUBLE_EQ(frame.rotation, c.rotation);
    EXPECT_GE(frame.ptsMs, c.firstPtsAtLeastMs);
    EXPECT_NE(frame.data[0], nullptr);
    EXPECT_EQ(frame.mediaType, AVMEDIA_TYPE_VIDEO);
    EXPECT_EQ(frame.displayWidth, c.width);
    EXPECT_EQ(frame.displayHeight, c.height);
    EXPECT_DOUBLE_EQ(frame.frameDurationMs, 40.0);  // 25 frames per second
    EXPECT_EQ(frame.storageKind, 0);
    EXPECT_NE(frame.node, nullptr);
    return true;
  });
  EXPECT_TRUE(gotVideo);
  if (c.hasAudio) {
    EXPECT_TRUE(harness.GrabUntil(AVMEDIA_TYPE_AUDIO, [](const SCFrame& frame) {
      EXPECT_GT(frame.nbSamples, 0);
      return true;
    }));
  }
}

INSTANTIATE_TEST_SUITE_P(Containers, CaptureOpenFile,
                         // The muxer stores "rotate=90" as a matrix turning 90 degrees
                         // counter-clockwise, that is 270 degrees clockwise.
                         ::testing::Values(FileCase{"rotated.mp4", 320, 240, 270.0, true, 0},
                                           FileCase{"two_audio.mkv", 320, 240, 0.0, true, 0},
                                           FileCase{"offset.ts", 320, 240, 0.0, true, 10000},
                                           FileCase{"clip.flv", 320, 240, 0.0, true, 0}),
                         [](const auto& info) {
                           std::string name = info.param.name;
                           std::replace(name.begin(), name.end(), '.', '_');
                           return name;
                         });

TEST(CaptureOpen, SecondAudioTrackIsCounted) {
  CaptureHarness harness;
  ASSERT_EQ(harness.Open(MediaFile("two_audio.mkv")), 0);
  int count = 0;
  EXPECT_EQ(harness.core().GetStreamIndex(AVMEDIA_TYPE_AUDIO, &count), 0);
  EXPECT_EQ(count, 3);
}

TEST(CaptureOpen, StillPicturesGiveOneFrameAndAnEndMarker) {
  for (const char* name : {"still.png", "still.jpg"}) {
    CaptureHarness harness;
    ASSERT_EQ(harness.Open(MediaFile(name)), 0) << name;
    EXPECT_FALSE(harness.result().hasAudio);
    int pictures = 0;
    EXPECT_TRUE(harness.GrabUntil(AVMEDIA_TYPE_VIDEO, [&](const SCFrame& frame) {
      if (!frame.endOfStream) {
        ++pictures;
        EXPECT_EQ(frame.width, 160);
      }
      return frame.endOfStream == 1;
    })) << name;
    EXPECT_EQ(pictures, 1) << name;
    SCFrame* frame = nullptr;
    EXPECT_EQ(harness.core().TryGrabFrame(AVMEDIA_TYPE_VIDEO, &frame), 0);  // ended
  }
}

TEST(CaptureOpen, TenBitVideoIsConvertedToBgra) {
  CaptureHarness harness;
  ASSERT_EQ(harness.Open(MediaFile("ten_bit.mkv")), 0);
  EXPECT_EQ(harness.result().video.pixelFormat, AV_PIX_FMT_YUV420P10LE);
  EXPECT_TRUE(harness.GrabUntil(AVMEDIA_TYPE_VIDEO, [](const SCFrame& frame) {
    EXPECT_EQ(frame.format, AV_PIX_FMT_BGRA);
    EXPECT_EQ(frame.width, 160);
    EXPECT_GE(frame.linesize[0], 160 * 4);
    return true;
  }));
}

TEST(CaptureOpen, HlsOverLoopbackHttpIsNotSeekable) {
  const std::string playlist = MediaFile("hls/index.m3u8");
  ASSERT_FALSE(playlist.empty());
  capture_test::LoopbackHttpServer server(std::filesystem::path(playlist).parent_path());
  ASSERT_TRUE(server.ok());
  CaptureHarness harness;
  ASSERT_EQ(harness.Open(server.Url("/index.m3u8")), 0) << harness.result().message;
  EXPECT_EQ(harness.result().context.seekable, 0);
  EXPECT_TRUE(harness.GrabUntil(AVMEDIA_TYPE_VIDEO, [](const SCFrame& frame) {
    EXPECT_EQ(frame.width, 320);
    return true;
  }));
}

TEST(CaptureOpen, RemotePlaylistCannotReachLocalFiles) {
  const std::string segmentDir =
      std::filesystem::path(MediaFile("hls/index.m3u8")).parent_path().string();
  ASSERT_FALSE(segmentDir.empty());
  capture_test::LoopbackHttpServer server(segmentDir);
  {
    std::ofstream evil(segmentDir + "/evil.m3u8");
    evil << "#EXTM3U\n#EXT-X-VERSION:3\n#EXT-X-TARGETDURATION:2\n#EXT-X-MEDIA-SEQUENCE:0\n"
         << "#EXTINF:1.0,\nfile://" << segmentDir << "/seg0.ts\n#EXT-X-ENDLIST\n";
  }
  CaptureHarness harness;
  const int code = harness.Open(server.Url("/evil.m3u8"));
  if (code == 0) {
    EXPECT_FALSE(harness.GrabUntil(AVMEDIA_TYPE_VIDEO, [](const SCFrame& frame) {
      return frame.endOfStream == 0;
    }, std::chrono::milliseconds(1500)));
  } else {
    EXPECT_EQ(code, -3);
  }
}

void OnAsyncOpen(int code, const char*, OpenCallbackContext*, void* user) {
  static_cast<std::atomic<int>*>(user)->store(code);
}

TEST(CaptureOpen, PushedByteStreamIsProbedFromTheBytes) {
  std::ifstream file(MediaFile("offset.ts"), std::ios::binary);
  std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
  ASSERT_FALSE(bytes.empty());
  CaptureHarness harness;
  SCConfiguration configuration;
  ResetConfiguration(&configuration);
  configuration.inputKind = SC_INPUT_PUSHED;
  std::atomic<int> code{1};
  // The open waits for bytes, so it runs asynchronously while the host pushes them.
  ASSERT_NE(harness.core().AsyncOpen("bs://stream.raw", &configuration, &OnAsyncOpen, &code), nullptr);
  for (size_t offset = 0; offset < bytes.size(); offset += 4096)
    harness.core().PushRawData(bytes.data() + offset,
                               static_cast<int>(std::min<size_t>(4096, bytes.size() - offset)));
  ASSERT_TRUE(zeph::testing::waitUntil([&] { return code != 1; }, std::chrono::seconds(10)));
  EXPECT_EQ(code.load(), 0);
  EXPECT_TRUE(harness.GrabUntil(AVMEDIA_TYPE_VIDEO, [](const SCFrame& frame) {
    EXPECT_EQ(frame.width, 320);
    return true;
  }));
}

TEST(CaptureOpen, PushedPacketsDecodeWithoutADemuxer) {
  // Split the raw H.264 file into access units the way a sender would push them.
  std::vector<std::vector<uint8_t>> units;
  AVFormatContext* input = nullptr;
  ASSERT_EQ(avformat_open_input(&input, MediaFile("clip.h264").c_str(), nullptr, nullptr), 0);
  AVPacket* packet = av_packet_alloc();
  while (av_read_frame(input, packet) >= 0) {
    units.emplace_back(packet->data, packet->data + packet->size);
    av_packet_unref(packet);
  }
  av_packet_free(&packet);
  avformat_close_input(&input);
  ASSERT_GT(units.size(), 10u);

  SCConfiguration configuration;
  ResetConfiguration(&configuration);
  configuration.inputKind = SC_INPUT_PUSHED;
  CaptureHarness harness;
  ASSERT_EQ(harness.Open("bs://dgram?video&h264", &configuration), 0) << harness.result().message;
  EXPECT_TRUE(harness.result().hasVideo);
  EXPECT_FALSE(harness.result().hasAudio);
  EXPECT_EQ(harness.result().context.realTime, 1);
  for (const auto& unit : units)
    harness.core().PushRawData(unit.data(), static_cast<int>(unit.size()));
  EXPECT_TRUE(harness.GrabUntil(AVMEDIA_TYPE_VIDEO, [](const SCFrame& frame) {
    EXPECT_EQ(frame.width, 160);
    return true;
  }));

  CaptureHarness audio;
  ASSERT_EQ(audio.Open("bs://dgram?audio&aac&fltp&48000&2", &configuration), 0);
  EXPECT_EQ(audio.result().audio.sampleRate, 48000);
  EXPECT_EQ(audio.result().audio.channels, 2);
  EXPECT_EQ(audio.result().audio.channelMask, -1);
  EXPECT_EQ(audio.Open("bs://dgram?audio&aac&s16&48000&2", &configuration), -3);
  EXPECT_EQ(audio.result().message, "bitstream param error");
}

TEST(CaptureOpen, MissingFileReportsTheFfmpegError) {
  CaptureHarness harness;
  EXPECT_EQ(harness.Open("/nonexistent/clip.mp4"), -3);
  EXPECT_FALSE(harness.result().message.empty());
  EXPECT_FALSE(harness.result().hasContext);
}

}  // namespace
