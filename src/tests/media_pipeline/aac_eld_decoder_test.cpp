// AAC access units of AirPlay audio: AAC-LC from ffmpeg decodes to stereo 16-bit frames of the
// encoded tone; ELD configurations open; bad input gives no output.

#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <iterator>
#include <vector>

#include "av/aac_eld_decoder.h"
#include "testsupport/captured_run.h"
#include "testsupport/loopback_services.h"

namespace {

struct Decoder {
  explicit Decoder(std::vector<unsigned char> config, int frameSize) : bytes(std::move(config)) {
    unsigned char* table[] = {bytes.data()};
    const unsigned int lengths[] = {static_cast<unsigned int>(bytes.size())};
    file = create_aac(table, lengths, frameSize);
  }
  ~Decoder() { destroy_aac(file); }
  std::vector<unsigned char> bytes;
  aac_eld_file* file = nullptr;
};

// Raw access units of an ADTS stream (7-byte headers, no CRC).
std::vector<std::vector<unsigned char>> accessUnits(const std::vector<unsigned char>& adts) {
  std::vector<std::vector<unsigned char>> units;
  std::size_t at = 0;
  while (at + 7 <= adts.size() && adts[at] == 0xFF) {
    const std::size_t length = ((adts[at + 3] & 0x03u) << 11) | (adts[at + 4] << 3) |
                               (adts[at + 5] >> 5);
    if (length < 7 || at + length > adts.size()) break;
    units.emplace_back(adts.begin() + static_cast<long>(at + 7),
                       adts.begin() + static_cast<long>(at + length));
    at += length;
  }
  return units;
}

TEST(AacEldDecoderTest, AacLcUnitsDecodeToStereoFramesOfTheTone) {
  ASSERT_EQ(fdkaac_init(), 0);
  zeph::testing::TemporaryFolder folder;
  const std::string path = (folder.path() / "tone.aac").string();
  const zeph::testing::CapturedRun made = zeph::testing::runCaptured(
      {"ffmpeg", "-hide_banner", "-loglevel", "error", "-y", "-f", "lavfi", "-i",
       "sine=frequency=1000:sample_rate=44100:duration=1", "-ac", "2", "-c:a", "aac", "-f",
       "adts", path});
  ASSERT_EQ(made.status, 0) << made.err;
  std::ifstream in(path, std::ios::binary);
  const std::vector<unsigned char> adts((std::istreambuf_iterator<char>(in)), {});
  const auto units = accessUnits(adts);
  ASSERT_GT(units.size(), 20u);

  Decoder decoder({0x12, 0x10}, 1024);
  ASSERT_NE(decoder.file, nullptr);
  std::vector<std::int16_t> pcm;
  std::vector<std::int16_t> out(8192);
  for (const auto& unit : units) {
    int length = -1;
    aac_eld_decode_frame(decoder.file, unit.data(), static_cast<int>(unit.size()), out.data(),
                         &length);
    ASSERT_EQ(length, 4096);
    pcm.insert(pcm.end(), out.begin(), out.begin() + length / 2);
  }
  // Past the encoder's priming, the left channel crosses zero about 2000 times a second.
  int crossings = 0;
  const std::size_t from = 2 * 4096;
  for (std::size_t i = from + 2; i < pcm.size(); i += 2) {
    if ((pcm[i - 2] < 0) != (pcm[i] < 0)) ++crossings;
  }
  const double seconds = static_cast<double>((pcm.size() - from) / 2) / 44100.0;
  EXPECT_NEAR(crossings / 2.0 / seconds, 1000.0, 40.0);
}

TEST(AacEldDecoderTest, ConfigurationsAndBadUnits) {
  Decoder eld({0xF8, 0xE8, 0x50, 0x00}, 480);
  EXPECT_NE(eld.file, nullptr) << "the AirPlay ELD configuration opens";
  Decoder rejected({0xFF}, 480);
  EXPECT_EQ(rejected.file, nullptr);

  Decoder lc({0x12, 0x10}, 1024);
  ASSERT_NE(lc.file, nullptr);
  std::vector<std::int16_t> out(2048);
  const unsigned char garbage[] = {0xde, 0xad, 0xbe, 0xef, 0x00, 0x11};
  int length = -1;
  aac_eld_decode_frame(lc.file, garbage, sizeof garbage, out.data(), &length);
  EXPECT_EQ(length, 0);
  length = -1;
  aac_eld_decode_frame(lc.file, garbage, 0, out.data(), &length);
  EXPECT_EQ(length, 0);
  destroy_aac(nullptr);
}

}  // namespace
