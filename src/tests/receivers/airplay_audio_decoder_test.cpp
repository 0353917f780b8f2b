// AirPlay audio decoders: each compression type gets its decoder, Apple Lossless decodes
// exactly, and a frame whose output would not fit is dropped without writing past the buffer.

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <cstring>
#include <vector>

#include "alac_frames.h"
#include "av/alac_decoder.h"
#include "network/receiver_ios_wireless/airplay_audio_decoder.h"
#include "network/receiver_ios_wireless/airplay_audio_decoder_alac.h"

namespace {

using receiver_test::encodeAlacFrame;
using receiver_test::stereoTone;

TEST(AirPlayAudioDecoderTest, EachCompressionTypeGetsItsDecoder) {
  const std::vector<std::int16_t> tone = stereoTone(1000, 352);
  QByteArray alac = encodeAlacFrame(tone.data(), 352);
  ASSERT_FALSE(alac.isEmpty());
  QByteArray pcm(reinterpret_cast<const char*>(tone.data()), 1408);
  struct Case {
    int type;
    QByteArray input;
    bool decodes;
    int outLength;
  } cases[] = {{1, pcm, true, 1408}, {2, alac, true, 1408}, {3, pcm, false, 0},
               {0, pcm, false, 0},   {16, pcm, false, 0}};
  for (Case& c : cases) {
    auto decoder = makeAirPlayAudioDecoder(c.type);
    ASSERT_TRUE(decoder->initDecoder()) << c.type;
    EXPECT_TRUE(decoder->initDecoder()) << "a prepared decoder answers at once";
    EXPECT_EQ(decoder->channels(), 2);
    EXPECT_EQ(decoder->sampleRate(), 44100);
    unsigned char* out = nullptr;
    int outLength = -1;
    const bool decoded = decoder->decode(reinterpret_cast<unsigned char*>(c.input.data()),
                                         static_cast<int>(c.input.size()), &out, outLength);
    EXPECT_EQ(decoded, c.decodes) << c.type;
    if (decoded) {
      EXPECT_EQ(outLength, c.outLength) << c.type;
      EXPECT_EQ(std::memcmp(out, tone.data(), 1408), 0) << "type " << c.type << " is lossless";
    }
    decoder->uninitDecoder();
    decoder->uninitDecoder();
  }
  // The AAC configurations (AAC-LC 12 10, AAC-ELD F8 E8 50 00) open FFmpeg's decoder.
  for (int type : {4, 8}) {
    auto decoder = makeAirPlayAudioDecoder(type);
    EXPECT_TRUE(decoder->initDecoder()) << type;
  }
}

TEST(AirPlayAudioDecoderTest, ConfigurationBlockIsTheAirPlayLayout) {
  const auto block = AirPlayAudioDecoderALAC::configurationBlock();
  const QByteArray bytes(reinterpret_cast<const char*>(block.data()), 48);
  EXPECT_EQ(bytes.left(24), QByteArray(24, '\0'));
  EXPECT_EQ(bytes.mid(24).toHex(' '),
            QByteArray("00 00 01 60 00 10 28 0a 0e 02 00 ff 00 00 00 00 00 00 00 00 00 00 ac 44"));
}

// A frame longer than the configured 352 samples, or longer than the caller's buffer, gives
// no output and leaves the bytes behind the buffer untouched.
TEST(AirPlayAudioDecoderTest, FramesThatDoNotFitAreDroppedWithinTheBuffer) {
  alac_file* file = alac_create(16, 2);
  ASSERT_NE(file, nullptr);
  ASSERT_TRUE(alac_set_info(file, AirPlayAudioDecoderALAC::configurationBlock().data()));

  const std::vector<std::int16_t> tone = stereoTone(440, 4096);
  struct Case {
    int samples;
    int capacity;
    int expected;
  } cases[] = {{352, 1408, 1408}, {352, 1404, 0}, {4096, 1408, 0}, {100, 1408, 400}};
  for (const Case& c : cases) {
    QByteArray frame = encodeAlacFrame(tone.data(), c.samples);
    ASSERT_FALSE(frame.isEmpty());
    std::vector<unsigned char> out(static_cast<std::size_t>(c.capacity) + 64, 0xA5);
    int outLength = -1;
    alac_decode_frame(file, reinterpret_cast<const unsigned char*>(frame.constData()),
                      static_cast<int>(frame.size()), out.data(), c.capacity, &outLength);
    EXPECT_EQ(outLength, c.expected) << c.samples << " samples into " << c.capacity;
    for (std::size_t i = static_cast<std::size_t>(c.capacity); i < out.size(); ++i) {
      ASSERT_EQ(out[i], 0xA5) << "written past the buffer at " << i;
    }
  }
  // A truncated frame (its real length) fails without output.
  QByteArray frame = encodeAlacFrame(tone.data(), 352);
  std::array<unsigned char, 1408> out{};
  int outLength = -1;
  alac_decode_frame(file, reinterpret_cast<const unsigned char*>(frame.constData()), 6,
                    out.data(), 1408, &outLength);
  EXPECT_EQ(outLength, 0);
  alac_free(file);
}

}  // namespace
