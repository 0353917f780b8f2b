// The stream decoder over the media core's push decoder, against ffmpeg-made streams.

#include <gtest/gtest.h>

extern "C" {
#include <libavcodec/codec_id.h>
#include <libavutil/imgutils.h>
#include <libavutil/samplefmt.h>
}

#include <QCryptographicHash>

#include <chrono>
#include <cstring>

#include "av/av_media_audio_frame_copy.h"
#include "av/av_media_decode.h"
#include "media_fixtures.h"
#include "testsupport/child_process.h"
#include "testsupport/deadline.h"
#include "testsupport/loopback_services.h"

namespace {

using zeph::testing::allowed;
using zeph::testing::waitUntil;
using namespace std::chrono_literals;

constexpr int kH264 = 1;
constexpr int kHevc = 2;

std::string frameMd5(const AVMediaDecodedVideoFrame& frame) {
  const auto format = static_cast<AVPixelFormat>(frame.pixelFormat);
  const int size = av_image_get_buffer_size(format, frame.width, frame.height, 1);
  QByteArray packed(size, '\0');
  const uint8_t* planes[4] = {frame.planes[0], frame.planes[1], frame.planes[2], frame.planes[3]};
  const int lines[4] = {frame.lineSizes[0], frame.lineSizes[1], frame.lineSizes[2],
                        frame.lineSizes[3]};
  av_image_copy_to_buffer(reinterpret_cast<uint8_t*>(packed.data()), size, planes, lines, format,
                          frame.width, frame.height, 1);
  return QCryptographicHash::hash(packed, QCryptographicHash::Md5).toHex().toStdString();
}

struct ClipCase {
  const char* encoder;
  const char* pixelFormat;
  int codecId;
};

void PrintTo(const ClipCase& c, std::ostream* out) { *out << c.encoder << " " << c.pixelFormat; }

class StreamDecoderClipTest : public ::testing::TestWithParam<ClipCase> {};

// Every picture comes out as ffmpeg decodes it, one at a time: while a taken frame is held
// the next grab answers nothing, and giving it back lets the next one out.
TEST_P(StreamDecoderClipTest, DecodesEveryPictureLikeFfmpegOneAtATime) {
  const ClipCase& c = GetParam();
  zeph::testing::TemporaryFolder folder;
  const render_test::EncodedClip clip =
      render_test::encodeQuadrantClip(folder.path(), c.encoder, c.pixelFormat, 96, 64, 4);
  ASSERT_TRUE(clip.why.empty()) << clip.why;
  ASSERT_EQ(clip.md5s.size(), 4u);

  AVMediaDecode decoder(AVMediaDecodeVideo);
  decoder.setCodecID(c.codecId);
  QByteArray stream = clip.stream + render_test::accessUnitDelimiter(c.codecId == kHevc);
  for (qsizetype at = 0; at < stream.size(); at += 700) {
    ASSERT_TRUE(decoder.sendVideoInput({1, stream.mid(at, 700)}));
  }
  std::vector<std::string> decoded;
  AVMediaDecodedVideoFrame frame;
  while (decoded.size() < clip.md5s.size()) {
    ASSERT_TRUE(waitUntil([&] { return decoder.takeVideoFrame(&frame); }, allowed(10s)))
        << "frame " << decoded.size() << " never came out";
    EXPECT_EQ(frame.source, 1);
    EXPECT_EQ(frame.nativeKind, 0);
    EXPECT_EQ(frame.width, 96);
    EXPECT_EQ(frame.height, 64);
    decoded.push_back(frameMd5(frame));
    AVMediaDecodedVideoFrame second;
    EXPECT_FALSE(decoder.takeVideoFrame(&second));
    EXPECT_EQ(decoder.takeError(), kAVMediaErrorNone);
    EXPECT_TRUE(decoder.releaseVideoFrame(frame));
  }
  EXPECT_EQ(decoded, clip.md5s);
}

INSTANTIATE_TEST_SUITE_P(Clips, StreamDecoderClipTest,
                         ::testing::Values(ClipCase{"libx264", "yuv420p", kH264},
                                           ClipCase{"libx265", "yuv420p", kHevc},
                                           ClipCase{"libx265", "yuv420p10le", kHevc}),
                         [](const auto& info) {
                           return std::string(info.param.encoder) + "_" + info.param.pixelFormat;
                         });

TEST(StreamDecoderTest, SettingsAreRefusedWhileOpenAndTakeEffectAfterClose) {
  zeph::testing::TemporaryFolder folder;
  const render_test::EncodedClip clip =
      render_test::encodeQuadrantClip(folder.path(), "libx264", "yuv420p", 64, 32, 2);
  ASSERT_TRUE(clip.why.empty()) << clip.why;
  AVMediaDecode decoder(AVMediaDecodeVideo);
  decoder.setCodecID(kH264);
  ASSERT_TRUE(decoder.sendVideoInput({1, clip.stream}));
  decoder.setCodecID(kHevc);
  decoder.setHardwareDecodeEnabled(true);
  EXPECT_EQ(decoder.codecID(), kH264);
  decoder.close();
  decoder.setCodecID(kHevc);
  EXPECT_EQ(decoder.codecID(), kHevc);
}

// A failed open leaves the decoder closed with its error; every later input tries again.
TEST(StreamDecoderTest, FailedOpensAreReportedAndRetriedOnEveryInput) {
  const QByteArray bytes("\x00\x00\x00\x01\x09\xf0", 6);
  struct Case {
    AVMediaDecodeType type;
    int codecId;
    AVMediaError expected;
  } cases[] = {
      {AVMediaDecodeVideo, 0, 2},
      {AVMediaDecodeAudio, 0, 51},
      {AVMediaDecodeVideo, AV_CODEC_ID_NONE + 0x7ffffff, 4},
  };
  for (const Case& c : cases) {
    AVMediaDecode decoder(c.type);
    decoder.setCodecID(c.codecId);
    for (int attempt = 0; attempt < 2; ++attempt) {
      EXPECT_FALSE(decoder.sendPacketData(bytes));
      EXPECT_EQ(decoder.takeError(), c.expected) << "codec " << c.codecId << " attempt " << attempt;
    }
  }
  AVMediaDecode decoder(AVMediaDecodeVideo);
  decoder.setCodecID(0x7ffffff);
  EXPECT_FALSE(decoder.sendPacketData(bytes));
  decoder.setCodecID(kH264);  // still closed, so the setting is taken
  EXPECT_TRUE(decoder.sendPacketData(bytes));
  EXPECT_EQ(decoder.takeError(), kAVMediaErrorNone);
}

TEST(StreamDecoderTest, InputsOfTheWrongKindNeverOpenTheDecoder) {
  AVMediaDecode video(AVMediaDecodeVideo);
  video.setCodecID(kH264);
  EXPECT_FALSE(video.sendVideoInput({0, QByteArray()}));
  EXPECT_FALSE(video.sendAudioInput({0, QByteArray("abc"), 0}));
  EXPECT_FALSE(video.sendVideoInput({2, QByteArray("abc")}));
  EXPECT_EQ(video.cacheCount(), 0);
  LM_DecoderTimeoutInfo info{};
  EXPECT_FALSE(video.getTimeout(&info));  // no library decoder was made
  AVMediaDecode audio(AVMediaDecodeAudio);
  EXPECT_FALSE(audio.sendVideoInput({0, QByteArray("abc")}));
  EXPECT_FALSE(audio.switchSoftwareFrames());
}

// Planar PCM decodes to one plane a channel: two channels come out, nine are refused.
TEST(StreamDecoderTest, PlanarAudioFramesAreCopiedAndMoreThanEightPlanesRefused) {
  struct Case {
    int channels;
    bool accepted;
  } cases[] = {{2, true}, {9, false}};
  for (const Case& c : cases) {
    AVMediaDecode decoder(AVMediaDecodeAudio);
    decoder.setCodecID(AV_CODEC_ID_PCM_S16LE_PLANAR);
    decoder.setAudioFormat(AV_SAMPLE_FMT_S16P);
    decoder.setAudioSampleRate(48000);
    decoder.setAudioChannels(c.channels);
    constexpr int kSamples = 64;
    QByteArray packet;
    for (int channel = 0; channel < c.channels; ++channel) {
      for (int s = 0; s < kSamples; ++s) {
        const int16_t v = static_cast<int16_t>(channel * 1000 + s);
        packet.append(reinterpret_cast<const char*>(&v), 2);
      }
    }
    ASSERT_TRUE(decoder.sendAudioInput({0, packet, 0}));
    AVMediaDecodedAudioFrame frame;
    AVMediaError error = kAVMediaErrorNone;
    ASSERT_TRUE(waitUntil(
        [&] {
          if (decoder.takeAudioFrame(&frame)) return true;
          error = decoder.takeError();
          return error != kAVMediaErrorNone;
        },
        allowed(10s)));
    if (!c.accepted) {
      EXPECT_EQ(error, 57);
      EXPECT_EQ(frame.channels, 0);
      continue;
    }
    ASSERT_EQ(error, kAVMediaErrorNone);
    EXPECT_EQ(frame.channels, 2);
    EXPECT_EQ(frame.samples, kSamples);
    EXPECT_EQ(frame.nativeFrame, nullptr);
    for (int channel = 0; channel < 2; ++channel) {
      EXPECT_EQ(frame.planeBytes[channel].left(kSamples * 2),
                packet.mid(channel * kSamples * 2, kSamples * 2));
      EXPECT_EQ(frame.planes[channel],
                reinterpret_cast<const uint8_t*>(frame.planeBytes[channel].constData()));
    }
    const AVMediaDecodedAudioFrame copy = frame;
    EXPECT_EQ(copy.planes[1], reinterpret_cast<const uint8_t*>(copy.planeBytes[1].constData()));
  }
}

TEST(StreamDecoderTest, AudioFrameChecksRefuseBadMetadataAndResetTheRecord) {
  int16_t samples[16] = {};
  auto info = [&](int format, int channels) {
    LM_DecoderFrameInfo i{};
    i.stream = 1;
    i.format = format;
    i.sampleRate = 48000;
    i.channels = channels;
    i.samples = 8;
    i.linesize[0] = 32;
    for (int p = 0; p < 8; ++p) i.data[p] = reinterpret_cast<uint8_t*>(samples);
    return i;
  };
  struct Case {
    const char* why;
    LM_DecoderFrameInfo info;
    AVMediaError expected;
  } cases[] = {
      {"interleaved is one plane", info(AV_SAMPLE_FMT_S16, 2), kAVMediaErrorNone},
      {"format 12 is past FFmpeg's list", info(AV_SAMPLE_FMT_NB, 2), 57},
      {"nine planar channels", info(AV_SAMPLE_FMT_FLTP, 9), 57},
      {"no channels", info(AV_SAMPLE_FMT_S16, 0), 57},
  };
  LM_DecoderFrameInfo missingPlane = info(AV_SAMPLE_FMT_S16P, 2);
  missingPlane.data[1] = nullptr;
  for (const Case& c : cases) {
    AVMediaDecodedAudioFrame frame;
    frame.track = 7;
    EXPECT_EQ(AVMediaCopyDecodedAudioFrame(c.info, 5, &frame), c.expected) << c.why;
    if (c.expected != kAVMediaErrorNone) {
      EXPECT_EQ(frame.track, 0) << c.why;
    }
  }
  AVMediaDecodedAudioFrame frame;
  EXPECT_EQ(AVMediaCopyDecodedAudioFrame(missingPlane, 5, &frame), 57);
}

}  // namespace
