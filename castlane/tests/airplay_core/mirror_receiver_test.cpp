// The mirror stream's keystream across packets and the parsers of its payloads.
#include <gtest/gtest.h>

#include <openssl/evp.h>

#include <cstring>
#include <string>

#include "airplay/core/crypto.h"
#include "airplay/core/mirror_cipher.h"
#include "airplay/core/mirror_packet.h"

namespace zephcastlane::airplay_core {
namespace {

TEST(MirrorCipherTest, KeystreamRunsOnAcrossUnevenPackets) {
  const crypto::Key16 stream_key = {9, 8, 7, 6, 5, 4, 3, 2, 1, 0, 1, 2, 3, 4, 5, 6};
  const std::uint64_t id = 42;
  // What a sender does: one continuous AES-CTR stream over all payloads.
  auto derive = [&](const std::string& label) {
    const std::string text = label + std::to_string(id);
    const auto digest = crypto::Sha512().Update(text.data(), text.size()).Update(stream_key).Final();
    crypto::Key16 out;
    std::memcpy(out.data(), digest.data(), 16);
    return out;
  };
  auto sender = crypto::AesCtr::Create(derive("AirPlayStreamKey"), derive("AirPlayStreamIV"));
  std::vector<std::uint8_t> plain(17 + 15 + 3 + 40);
  for (std::size_t i = 0; i < plain.size(); ++i) plain[i] = static_cast<std::uint8_t>(i * 7);
  std::vector<std::uint8_t> cipher(plain.size());
  sender->Encrypt(plain.data(), cipher.data(), cipher.size());

  auto receiver = MirrorCipher::Create(stream_key, id);
  std::vector<std::uint8_t> out(plain.size());
  std::size_t offset = 0;
  for (std::size_t size : {17u, 15u, 3u, 40u}) {
    ASSERT_TRUE(receiver->Decrypt(cipher.data() + offset, out.data() + offset, size));
    offset += size;
  }
  EXPECT_EQ(out, plain);
}

std::vector<std::uint8_t> Avcc(const std::vector<std::uint8_t>& sps, const std::vector<std::uint8_t>& pps) {
  std::vector<std::uint8_t> out = {1, 0x64, 0, 0x1F, 0xFF, 0xE1, 0, static_cast<std::uint8_t>(sps.size())};
  out.insert(out.end(), sps.begin(), sps.end());
  out.insert(out.end(), {1, 0, static_cast<std::uint8_t>(pps.size())});
  out.insert(out.end(), pps.begin(), pps.end());
  return out;
}

TEST(MirrorPacketTest, CodecPayloadsBecomeAnnexBParameterSets) {
  std::string error;
  const auto h264 = ParseCodecPayload(Avcc({0x67, 1, 2}, {0x68, 3}).data(), 16, &error);
  ASSERT_TRUE(h264) << error;
  EXPECT_FALSE(h264->h265);
  EXPECT_EQ(h264->annexb, (std::vector<std::uint8_t>{0, 0, 0, 1, 0x67, 1, 2, 0, 0, 0, 1, 0x68, 3}));

  // hvcC arrays from byte 117: type, one unit (00 01), the unit's 2-byte length, the unit.
  // The VPS length is bytes 120-121 and the VPS starts at byte 122.
  std::vector<std::uint8_t> hevc(117, 0);
  std::memcpy(hevc.data() + 4, "hvc1", 4);
  hevc.insert(hevc.end(), {0xA0, 0x00, 0x01, 0x00, 0x03, 0x40, 0x01, 0x0C});
  hevc.insert(hevc.end(), {0xA1, 0x00, 0x01, 0x00, 0x02, 0x42, 0x01});
  hevc.insert(hevc.end(), {0xA2, 0x00, 0x01, 0x00, 0x04, 0x44, 0x01, 0xC1, 0x72});
  ASSERT_EQ(hevc[120], 0x00);
  ASSERT_EQ(hevc[121], 0x03);
  ASSERT_EQ(hevc[122], 0x40);
  const auto h265 = ParseCodecPayload(hevc.data(), hevc.size(), &error);
  ASSERT_TRUE(h265) << error;
  EXPECT_TRUE(h265->h265);
  EXPECT_EQ(h265->annexb, (std::vector<std::uint8_t>{0, 0, 0, 1, 0x40, 0x01, 0x0C,  // VPS
                                                      0, 0, 0, 1, 0x42, 0x01,        // SPS
                                                      0, 0, 0, 1, 0x44, 0x01, 0xC1, 0x72}));
  // The last unit may end the payload exactly; one byte less runs past it.
  EXPECT_FALSE(ParseCodecPayload(hevc.data(), hevc.size() - 1, &error));
  EXPECT_NE(error.find("(PPS)"), std::string::npos) << error;
}

TEST(MirrorPacketTest, LengthsThatRunPastThePayloadAreRefused) {
  std::string error;
  auto avcc = Avcc({0x67, 1, 2}, {0x68, 3});
  EXPECT_FALSE(ParseCodecPayload(avcc.data(), avcc.size() - 1, &error)) << "PPS cut short";
  EXPECT_NE(error.find("pps_sps error"), std::string::npos);
  avcc[7] = 200;  // SPS length beyond the payload
  EXPECT_FALSE(ParseCodecPayload(avcc.data(), avcc.size(), &error));
  EXPECT_FALSE(ParseCodecPayload(avcc.data(), 5, &error));

  std::vector<std::uint8_t> hevc(125, 0);
  std::memcpy(hevc.data() + 4, "hvc1", 4);
  EXPECT_FALSE(ParseCodecPayload(hevc.data(), hevc.size(), &error));
  EXPECT_NE(error.find("(VPS)"), std::string::npos);
  hevc[117] = 0xA0;
  hevc[119] = 1;
  hevc[121] = 250;  // VPS length beyond the payload
  EXPECT_FALSE(ParseCodecPayload(hevc.data(), hevc.size(), &error));
}

TEST(MirrorPacketTest, NalUnitsGetStartCodesAndBadStructureIsMarked) {
  const struct {
    const char* what;
    std::vector<std::uint8_t> payload;
    int count;
    bool valid;
  } cases[] = {
      {"two units", {0, 0, 0, 2, 0x65, 0xAA, 0, 0, 0, 1, 0x41}, 2, true},
      {"length past the end", {0, 0, 0, 9, 0x65, 0xAA}, 0, false},
      {"bytes left over", {0, 0, 0, 1, 0x65, 0, 0}, 1, false},
      {"forbidden bit set", {0, 0, 0, 1, 0xE5}, 0, false},
      {"zero length", {0, 0, 0, 0, 0x65}, 0, false},
  };
  for (auto c : cases) {
    const NalWalk walk = RewriteNalUnits(c.payload.data(), c.payload.size(), false);
    EXPECT_EQ(walk.count, c.count) << c.what;
    EXPECT_EQ(walk.valid, c.valid) << c.what;
  }
  std::vector<std::uint8_t> two = cases[0].payload;
  RewriteNalUnits(two.data(), two.size(), false);
  EXPECT_EQ(two, (std::vector<std::uint8_t>{0, 0, 0, 1, 0x65, 0xAA, 0, 0, 0, 1, 0x41}));
}

TEST(MirrorPacketTest, NalWalkReportsEachH264UnitForTheLog) {
  // Header byte, size and bytes processed after each unit feed the unexpected-unit lines.
  std::vector<std::uint8_t> payload{0, 0, 0, 2, 0x65, 0xAA, 0, 0, 0, 3, 0x22, 1, 2};
  const NalWalk walk = RewriteNalUnits(payload.data(), payload.size(), false);
  EXPECT_EQ(walk.types, (std::vector<int>{5, 2}));
  EXPECT_EQ(walk.headers, (std::vector<std::uint8_t>{0x65, 0x22}));
  EXPECT_EQ(walk.sizes, (std::vector<std::size_t>{2, 3}));
  EXPECT_EQ(walk.processed, (std::vector<std::size_t>{6, 13}));
  std::vector<std::uint8_t> hevc{0, 0, 0, 2, 0x26, 0x01};
  const NalWalk h265 = RewriteNalUnits(hevc.data(), hevc.size(), true);
  EXPECT_EQ(h265.count, 1);
  EXPECT_TRUE(h265.types.empty() && h265.headers.empty()) << "H.265 units are not classified";
}

TEST(MirrorPacketTest, HeaderFieldsAreLittleEndian) {
  std::uint8_t header[kMirrorHeaderSize] = {};
  header[0] = 0x10;
  header[1] = 0x02;
  header[4] = kMirrorCodec;
  header[6] = 0x5E;
  header[15] = 0x80;
  const float width = 1280.0f;
  std::memcpy(header + 56, &width, sizeof(width));
  const MirrorHeader parsed = ParseMirrorHeader(header);
  EXPECT_EQ(parsed.payload_size, 0x0210u);
  EXPECT_EQ(parsed.type, kMirrorCodec);
  EXPECT_EQ(parsed.flags & ~0x08, 0x56) << "0x5E pauses like 0x56";
  EXPECT_EQ(parsed.ntp_raw, 0x8000000000000000ull);
  EXPECT_FLOAT_EQ(parsed.width, 1280.0f);
}

}  // namespace
}  // namespace zephcastlane::airplay_core
