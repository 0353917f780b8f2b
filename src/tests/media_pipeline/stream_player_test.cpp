// The stream player: uncompressed audio becomes ready frames, tracks close on empty input,
// errors of every decoder are taken.

#include <gtest/gtest.h>

extern "C" {
#include <libavcodec/codec_id.h>
#include <libavutil/samplefmt.h>
}

#include "av/av_media_stream_player.h"

namespace {

struct RawCase {
  const char* name;
  int format;
  int channels;
  int bytes;
  bool accepted;
  int samples;
  std::vector<int> lineSizes;  // of the planes in use
};

TEST(StreamPlayerTest, UncompressedAudioIsSplitIntoPlanesByTheSampleFormat) {
  const RawCase cases[] = {
      {"s16 stereo", AV_SAMPLE_FMT_S16, 2, 4096, true, 1024, {4096}},
      {"s16 stereo with a partial sample", AV_SAMPLE_FMT_S16, 2, 4099, true, 1024, {4096}},
      {"float planar stereo", AV_SAMPLE_FMT_FLTP, 2, 4096, true, 512, {2048, 2048}},
      {"planar with nine channels", AV_SAMPLE_FMT_S16P, 9, 4608, false, 0, {}},
      {"interleaved with nine channels", AV_SAMPLE_FMT_S16, 9, 4608, true, 256, {4608}},
      {"less than one sample of every channel", AV_SAMPLE_FMT_S16, 2, 3, false, 0, {}},
      {"unknown sample format", -1, 2, 4096, false, 0, {}},
  };
  for (const RawCase& c : cases) {
    SCOPED_TRACE(c.name);
    AVMediaStreamPlayer player;
    player.setAudioFormat(c.format);
    player.setAudioSampleRate(48000);
    player.setAudioChannels(c.channels);
    QByteArray data(c.bytes, '\0');
    for (int i = 0; i < c.bytes; ++i) data[i] = static_cast<char>(i % 251);
    EXPECT_EQ(player.pushAudioInput({.track = 1, .data = data, .timestamp = 77}), c.accepted);
    AVMediaDecodedAudioFrame frame;
    ASSERT_EQ(player.takeAudioFrame(&frame), c.accepted);
    if (!c.accepted) continue;
    EXPECT_EQ(frame.track, 1);
    EXPECT_EQ(frame.samples, c.samples);
    EXPECT_EQ(frame.channels, c.channels);
    EXPECT_EQ(frame.sampleRate, 48000);
    EXPECT_EQ(frame.pts, 77);
    for (std::size_t plane = 0; plane < c.lineSizes.size(); ++plane) {
      const int size = c.lineSizes[plane];
      EXPECT_EQ(frame.lineSizes[plane], size);
      EXPECT_EQ(QByteArray(reinterpret_cast<const char*>(frame.planes[plane]), size),
                data.mid(static_cast<qsizetype>(plane) * size, size));
    }
    EXPECT_EQ(frame.lineSizes[c.lineSizes.size()], 0);
  }
}

TEST(StreamPlayerTest, PendingFramesLeaveInArrivalOrderAndAnEmptyInputClosesOneTrack) {
  AVMediaStreamPlayer player;
  player.setAudioFormat(AV_SAMPLE_FMT_S16);
  player.setAudioSampleRate(44100);
  player.setAudioChannels(1);
  for (int track : {1, 0, 1, 0}) {
    ASSERT_TRUE(player.pushAudioInput({.track = track, .data = QByteArray(2 * (track + 1), 'a')}));
  }
  EXPECT_EQ(player.audioCacheSize(), 2 + 4 + 2 + 4);
  // No decoder exists for track 1, yet its pending frames go.
  EXPECT_TRUE(player.pushAudioInput({.track = 1, .data = {}}));
  std::vector<int> tracks;
  AVMediaDecodedAudioFrame frame;
  while (player.takeAudioFrame(&frame)) tracks.push_back(frame.track);
  EXPECT_EQ(tracks, (std::vector<int>{0, 0}));
  EXPECT_FALSE(player.takeAudioFrame(nullptr));
}

TEST(StreamPlayerTest, EveryDecoderErrorIsTakenAndDiagnosticsOnlyReachExistingDecoders) {
  AVMediaStreamPlayer player;
  player.setAudioCodecID(AV_CODEC_ID_AAC);
  player.setAudioFormat(AV_SAMPLE_FMT_FLTP);
  player.setAudioSampleRate(44100);
  player.setAudioChannels(2);
  // Garbage opens each track's decoder; the errors it raises stay until taken.
  for (int track : {3, 1}) player.pushAudioInput({.track = track, .data = QByteArray(64, '\x7f')});
  std::vector<AVMediaDecoderErrorStatus> unused;
  player.getDecoderErrors(&unused);
  AVMediaDecodedAudioFrame frame;
  player.takeAudioFrame(&frame);
  player.takeError();
  EXPECT_EQ(player.takeError(), kAVMediaErrorNone) << "every decoder's error was taken";
  EXPECT_FALSE(player.testDecoderError(1, 7, 0, -1, 1)) << "no decoder for track 7";
  EXPECT_FALSE(player.testDecoderError(2, 0, 0, -1, 1)) << "no such media type";
}

}  // namespace
