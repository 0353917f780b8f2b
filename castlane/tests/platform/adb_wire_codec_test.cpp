#include "platform/adb_wire_codec.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "proto/android_adb.pb.h"
#include "zephcc/zephcc.h"

namespace zephcc::platform {
namespace {

namespace adb = zephcc::protocol::android_adb;

// The message bytes in a heap block of exactly their size, so a decoder that reads one
// byte too far trips the address sanitizer.
class ExactBytes {
 public:
  explicit ExactBytes(const std::string& bytes, std::size_t length)
      : data_(new std::uint8_t[length == 0 ? 1 : length]), length_(length) {
    std::copy_n(bytes.data(), length, data_.get());
  }
  explicit ExactBytes(const std::string& bytes) : ExactBytes(bytes, bytes.size()) {}
  const std::uint8_t* data() const { return data_.get(); }
  std::size_t size() const { return length_; }

 private:
  std::unique_ptr<std::uint8_t[]> data_;
  std::size_t length_;
};

// Feeds a prefix byte by byte; returns the result of the last byte fed.
std::uint32_t DecodePrefix(const ByteBuffer& bytes, std::uint64_t* value, bool* done,
                           std::size_t* consumed) {
  std::uint32_t shift = 0;
  *value = 0;
  *done = false;
  std::uint32_t result = ZEPHCC_RESULT_OK;
  for (*consumed = 0; *consumed < bytes.size() && !*done;) {
    result = DecodeVarintStep(bytes[(*consumed)++], value, &shift, done);
    if (result != ZEPHCC_RESULT_OK) break;
  }
  return result;
}

struct VarintCase {
  std::uint64_t length;
  ByteBuffer bytes;
};

TEST(AdbWireCodec, VarintLengthsAtEveryByteBoundary) {
  const VarintCase cases[] = {
      {0, {0x00}},
      {1, {0x01}},
      {127, {0x7f}},
      {128, {0x80, 0x01}},
      {16383, {0xff, 0x7f}},
      {16384, {0x80, 0x80, 0x01}},
      {2097151, {0xff, 0xff, 0x7f}},
      {2097152, {0x80, 0x80, 0x80, 0x01}},
      {16777216, {0x80, 0x80, 0x80, 0x08}},
  };
  for (const VarintCase& c : cases) {
    SCOPED_TRACE(c.length);
    ByteBuffer encoded = {0xee};
    ASSERT_EQ(EncodeVarintLength(c.length, &encoded), ZEPHCC_RESULT_OK);
    EXPECT_EQ(encoded, c.bytes);

    std::uint64_t value = 0;
    bool done = false;
    std::size_t consumed = 0;
    EXPECT_EQ(DecodePrefix(c.bytes, &value, &done, &consumed), ZEPHCC_RESULT_OK);
    EXPECT_TRUE(done);
    EXPECT_EQ(consumed, c.bytes.size());
    EXPECT_EQ(value, c.length);
  }
  ByteBuffer untouched = {0xee};
  EXPECT_EQ(EncodeVarintLength(16777217, &untouched), ZEPHCC_RESULT_INVALID_ARGUMENT);
  EXPECT_EQ(untouched, ByteBuffer{0xee});
  EXPECT_EQ(EncodeVarintLength(1, nullptr), ZEPHCC_RESULT_INVALID_ARGUMENT);
}

TEST(AdbWireCodec, VarintDecoderRefusesOversizeAndOverlongPrefixes) {
  std::uint64_t value = 0;
  bool done = true;
  std::size_t consumed = 0;
  EXPECT_EQ(DecodePrefix({0xff, 0xff, 0xff, 0xff}, &value, &done, &consumed),
            ZEPHCC_RESULT_INVALID_ARGUMENT);
  EXPECT_EQ(consumed, 4u);
  EXPECT_FALSE(done);

  EXPECT_EQ(DecodePrefix({0x81, 0x80, 0x80, 0x08}, &value, &done, &consumed),
            ZEPHCC_RESULT_INVALID_ARGUMENT);
  EXPECT_EQ(consumed, 4u);
  EXPECT_TRUE(done);
  EXPECT_EQ(value, 16777217u);

  std::uint32_t shift = 28;
  EXPECT_EQ(DecodeVarintStep(0x01, &value, &shift, &done), ZEPHCC_RESULT_INVALID_ARGUMENT);
  shift = 0;
  EXPECT_EQ(DecodeVarintStep(0x01, nullptr, &shift, &done), ZEPHCC_RESULT_INVALID_ARGUMENT);
  EXPECT_EQ(DecodeVarintStep(0x01, &value, nullptr, &done), ZEPHCC_RESULT_INVALID_ARGUMENT);
  EXPECT_EQ(DecodeVarintStep(0x01, &value, &shift, nullptr), ZEPHCC_RESULT_INVALID_ARGUMENT);
}

// Splits a frame into its prefix value and message bytes.
std::string MessageOf(const ByteBuffer& frame) {
  std::uint64_t value = 0;
  bool done = false;
  std::size_t consumed = 0;
  EXPECT_EQ(DecodePrefix(frame, &value, &done, &consumed), ZEPHCC_RESULT_OK);
  EXPECT_TRUE(done);
  EXPECT_EQ(consumed + value, frame.size());
  return std::string(frame.begin() + static_cast<std::ptrdiff_t>(consumed), frame.end());
}

TEST(AdbWireCodec, CommandFrameRoundTrips) {
  ByteBuffer frame = {0xee};
  EXPECT_EQ(EncodeAdbCommandFrame("", &frame), ZEPHCC_RESULT_INVALID_ARGUMENT);
  EXPECT_EQ(frame, ByteBuffer{0xee});
  EXPECT_EQ(EncodeAdbCommandFrame("{}", nullptr), ZEPHCC_RESULT_INVALID_ARGUMENT);

  const std::string json = R"({"cmd":"rotate","value":90})";
  ASSERT_EQ(EncodeAdbCommandFrame(json, &frame), ZEPHCC_RESULT_OK);
  const ExactBytes message(MessageOf(frame));
  std::string decoded;
  EXPECT_EQ(DecodeAdbClientCommand(message.data(), message.size(), &decoded), ZEPHCC_RESULT_OK);
  EXPECT_EQ(decoded, json);
}

TEST(AdbWireCodec, LargestFrameFitsAndOneByteMoreIsRefused) {
  // A command text of 16,777,206 bytes makes a message of exactly 16 MiB.
  const std::string largest(16777206, 'x');
  ByteBuffer frame;
  ASSERT_EQ(EncodeAdbCommandFrame(largest, &frame), ZEPHCC_RESULT_OK);
  EXPECT_EQ(frame.size(), 4u + 16777216u);
  EXPECT_EQ(ByteBuffer(frame.begin(), frame.begin() + 4), (ByteBuffer{0x80, 0x80, 0x80, 0x08}));

  ByteBuffer untouched = {0xee};
  EXPECT_EQ(EncodeAdbCommandFrame(largest + "x", &untouched), ZEPHCC_RESULT_INVALID_ARGUMENT);
  EXPECT_EQ(untouched, ByteBuffer{0xee});
}

TEST(AdbWireCodec, EncodeConfigFrameRoundTrips) {
  AdbEncodeConfigValues values{{1280, 720, 30, 4000000, 0, 6, 7, 0xffffffffu}};
  ByteBuffer frame;
  EXPECT_EQ(EncodeAdbEncodeConfigFrame(nullptr, &frame), ZEPHCC_RESULT_INVALID_ARGUMENT);
  ASSERT_EQ(EncodeAdbEncodeConfigFrame(&values, &frame), ZEPHCC_RESULT_OK);
  const std::string message = MessageOf(frame);

  adb::ClientToHost parsed;
  ASSERT_TRUE(parsed.ParseFromString(message));
  EXPECT_EQ(parsed.video_encode_config().value_count(), 8);

  AdbEncodeConfigValues decoded;
  const ExactBytes bytes(message);
  ASSERT_EQ(DecodeAdbClientEncodeConfig(bytes.data(), bytes.size(), &decoded), ZEPHCC_RESULT_OK);
  EXPECT_EQ(std::vector<std::uint32_t>(decoded.values, decoded.values + 8),
            std::vector<std::uint32_t>(values.values, values.values + 8));

  ByteBuffer command;
  ASSERT_EQ(EncodeAdbCommandFrame("{}", &command), ZEPHCC_RESULT_OK);
  const ExactBytes no_config(MessageOf(command));
  EXPECT_EQ(DecodeAdbClientEncodeConfig(no_config.data(), no_config.size(), &decoded),
            ZEPHCC_RESULT_NOT_FOUND);
}

TEST(AdbWireCodec, HostCommandDecoding) {
  std::string text = "stale";
  adb::HostToClient video_only;
  video_only.mutable_video_packet()->set_data("v");
  const ExactBytes video(video_only.SerializeAsString());
  EXPECT_EQ(DecodeAdbHostCommand(video.data(), video.size(), &text), ZEPHCC_RESULT_NOT_FOUND);
  EXPECT_EQ(text, "");

  adb::HostToClient empty_command;
  empty_command.mutable_other_command();
  const ExactBytes empty(empty_command.SerializeAsString());
  EXPECT_EQ(DecodeAdbHostCommand(empty.data(), empty.size(), &text), ZEPHCC_RESULT_NOT_FOUND);

  adb::HostToClient command;
  command.mutable_other_command()->set_command_json(R"({"ok":true})");
  const ExactBytes good(command.SerializeAsString());
  EXPECT_EQ(DecodeAdbHostCommand(good.data(), good.size(), &text), ZEPHCC_RESULT_OK);
  EXPECT_EQ(text, R"({"ok":true})");

  const ExactBytes endless_tag(std::string("\xff\xff\xff", 3));
  EXPECT_EQ(DecodeAdbHostCommand(endless_tag.data(), endless_tag.size(), &text),
            ZEPHCC_RESULT_IO_ERROR);
  EXPECT_EQ(DecodeAdbHostCommand(nullptr, 3, &text), ZEPHCC_RESULT_INVALID_ARGUMENT);
  EXPECT_EQ(DecodeAdbHostCommand(good.data(), 0, &text), ZEPHCC_RESULT_INVALID_ARGUMENT);
  EXPECT_EQ(DecodeAdbHostCommand(good.data(), good.size(), nullptr),
            ZEPHCC_RESULT_INVALID_ARGUMENT);
}

adb::HostToClient VideoMessage() {
  adb::HostToClient message;
  adb::VideoPacket* video = message.mutable_video_packet();
  video->set_code(5);
  video->set_data(std::string("\x00\x00\x00\x01\x67\x42", 6));
  adb::VideoPacketFormat* format = video->mutable_format();
  format->set_value_5(55);
  format->set_value_6(66);
  adb::Rect* rect = format->mutable_screen_rect();
  rect->set_x(0);
  rect->set_y(0);
  rect->set_width(-5);
  rect->set_height(720);
  adb::Margin* margin = format->mutable_margin();
  margin->set_left(1);
  margin->set_top(2);
  margin->set_right(3);
  margin->set_bottom(4);
  return message;
}

TEST(AdbWireCodec, VideoPacketFill) {
  const ExactBytes bytes(VideoMessage().SerializeAsString());
  ByteBuffer payload;
  AdbMediaPacketInfo packet;
  AdbVideoFormatInfo video;
  AdbAudioFormatInfo audio;
  ASSERT_EQ(DecodeAdbHostPacket(bytes.data(), bytes.size(), &payload, &packet, &video, &audio),
            ZEPHCC_RESULT_OK);
  EXPECT_EQ(payload.size(), 6u);
  EXPECT_EQ(packet.kind, 1u);
  EXPECT_EQ(packet.data, payload.data());
  EXPECT_EQ(packet.size, 6u);
  EXPECT_EQ(packet.code, 5u);
  EXPECT_EQ(packet.extent[0], 0);  // a negative width is raised to 0 here only
  EXPECT_EQ(packet.extent[1], 720);
  EXPECT_EQ(packet.detail[0], 66u);
  EXPECT_EQ(packet.detail[1], 55u);
  EXPECT_EQ(video.format_values[0], 66u);
  EXPECT_EQ(video.format_values[1], 55u);
  EXPECT_EQ(std::vector<int>(video.rect, video.rect + 4), (std::vector<int>{0, 0, -5, 720}));
  EXPECT_EQ(std::vector<int>(video.margin, video.margin + 4), (std::vector<int>{1, 2, 3, 4}));
  EXPECT_EQ(std::vector<unsigned>(audio.audio_values, audio.audio_values + 4),
            (std::vector<unsigned>{0, 0, 0, 1}));
}

TEST(AdbWireCodec, AudioPacketFillAndPrecedence) {
  adb::HostToClient message = VideoMessage();
  adb::AudioPacket* audio_packet = message.mutable_audio_packet();
  audio_packet->set_timestamp(-7);
  audio_packet->add_data("abc");
  audio_packet->add_data("defgh");
  audio_packet->set_value_3(48000);
  audio_packet->set_value_4(2);
  audio_packet->set_value_6(16);
  const ExactBytes bytes(message.SerializeAsString());

  ByteBuffer payload;
  AdbMediaPacketInfo packet;
  AdbVideoFormatInfo video;
  AdbAudioFormatInfo audio;
  ASSERT_EQ(DecodeAdbHostPacket(bytes.data(), bytes.size(), &payload, &packet, &video, &audio),
            ZEPHCC_RESULT_OK);
  EXPECT_EQ(packet.kind, 2u);  // audio wins over video
  EXPECT_EQ(std::string(payload.begin(), payload.end()), "abcdefgh");
  EXPECT_EQ(packet.timestamp, 0u);  // a negative time stamp is none
  EXPECT_EQ(packet.extent[0], 2);
  EXPECT_EQ(packet.extent[1], 16);
  EXPECT_EQ(packet.code, 48000u);
  EXPECT_EQ(packet.detail[0], 0u);
  EXPECT_EQ(std::vector<unsigned>(audio.audio_values, audio.audio_values + 4),
            (std::vector<unsigned>{48000, 2, 16, 1}));

  audio_packet->set_timestamp(1234);
  audio_packet->mutable_other_info()->set_value(3);
  const ExactBytes with_info(message.SerializeAsString());
  ASSERT_EQ(DecodeAdbHostAudioPacket(with_info.data(), with_info.size(), &payload, &packet, &audio),
            ZEPHCC_RESULT_OK);
  EXPECT_EQ(packet.timestamp, 1234u);
  EXPECT_EQ(packet.detail[0], 3u);
  EXPECT_EQ(audio.audio_values[3], 3u);

  ASSERT_EQ(DecodeAdbHostVideoPacket(with_info.data(), with_info.size(), &payload, &packet, &video),
            ZEPHCC_RESULT_OK);
  EXPECT_EQ(packet.kind, 1u);
}

TEST(AdbWireCodec, PacketWithoutMediaIsNotFound) {
  adb::HostToClient message;
  message.mutable_audio_packet();  // no chunks
  message.mutable_video_packet();  // no data
  const ExactBytes bytes(message.SerializeAsString());
  ByteBuffer payload;
  AdbMediaPacketInfo packet;
  AdbVideoFormatInfo video;
  AdbAudioFormatInfo audio;
  EXPECT_EQ(DecodeAdbHostPacket(bytes.data(), bytes.size(), &payload, &packet, &video, &audio),
            ZEPHCC_RESULT_NOT_FOUND);
  EXPECT_EQ(DecodeAdbHostVideoPacket(bytes.data(), bytes.size(), &payload, &packet, &video),
            ZEPHCC_RESULT_NOT_FOUND);
  EXPECT_EQ(DecodeAdbHostAudioPacket(bytes.data(), bytes.size(), &payload, &packet, &audio),
            ZEPHCC_RESULT_NOT_FOUND);
  EXPECT_EQ(DecodeAdbHostPacket(bytes.data(), bytes.size(), &payload, nullptr, &video, &audio),
            ZEPHCC_RESULT_INVALID_ARGUMENT);
}

TEST(AdbWireCodec, AudioChunksAboveTheLimitAreRefused) {
  adb::HostToClient message;
  const std::string half(8u << 20, 'a');
  message.mutable_audio_packet()->add_data(half);
  message.mutable_audio_packet()->add_data(half + "a");
  const std::string serialized = message.SerializeAsString();
  ByteBuffer payload;
  AdbMediaPacketInfo packet;
  AdbAudioFormatInfo audio;
  EXPECT_EQ(DecodeAdbHostAudioPacket(reinterpret_cast<const std::uint8_t*>(serialized.data()),
                                     serialized.size(), &payload, &packet, &audio),
            ZEPHCC_RESULT_INVALID_ARGUMENT);
}

TEST(AdbWireCodec, TruncatedMessagesNeverDecodeAsTheWholePacket) {
  const std::string whole = VideoMessage().SerializeAsString();
  for (std::size_t length = 1; length < whole.size(); ++length) {
    SCOPED_TRACE(length);
    const ExactBytes cut(whole, length);
    ByteBuffer payload;
    AdbMediaPacketInfo packet;
    AdbVideoFormatInfo video;
    AdbAudioFormatInfo audio;
    const std::uint32_t result =
        DecodeAdbHostPacket(cut.data(), cut.size(), &payload, &packet, &video, &audio);
    EXPECT_TRUE(result == ZEPHCC_RESULT_IO_ERROR || result == ZEPHCC_RESULT_NOT_FOUND ||
                result == ZEPHCC_RESULT_OK);
    if (result == ZEPHCC_RESULT_OK) {
      EXPECT_EQ(payload.size(), 6u);  // cut after the data field
    }
  }
}

// The helper on the phone reads and writes these exact bytes: field numbers and wire types
// are its contract, and proto3 leaves out zero scalars.
TEST(AdbWireCodec, ClientFramesCarryTheHelpersFieldNumbers) {
  ByteBuffer command;
  ASSERT_EQ(EncodeAdbCommandFrame("{}", &command), ZEPHCC_RESULT_OK);
  // prefix 6; field 5 (OtherCommand) of 4 bytes; its field 1 of 2 bytes.
  EXPECT_EQ(command, (ByteBuffer{0x06, 0x2a, 0x04, 0x0a, 0x02, '{', '}'}));

  const AdbEncodeConfigValues values{{0, 2, 3, 4, 5, 6, 7, 8}};
  ByteBuffer config;
  ASSERT_EQ(EncodeAdbEncodeConfigFrame(&values, &config), ZEPHCC_RESULT_OK);
  // prefix 18; field 7 (VideoEncodeConifg) of 16 bytes: field 1 = 8, field 2 (a zero value)
  // left out, fields 3 to 9 = the remaining values.
  EXPECT_EQ(config, (ByteBuffer{0x12, 0x3a, 0x10, 0x08, 0x08, 0x18, 0x02, 0x20, 0x03, 0x28, 0x04,
                                0x30, 0x05, 0x38, 0x06, 0x40, 0x07, 0x48, 0x08}));
}

TEST(AdbWireCodec, HostBytesDecodeByTheirFieldNumbers) {
  std::string text;
  const ExactBytes command(std::string("\x12\x04\x0a\x02hi", 6));  // field 2, OtherCommand
  ASSERT_EQ(DecodeAdbHostCommand(command.data(), command.size(), &text), ZEPHCC_RESULT_OK);
  EXPECT_EQ(text, "hi");

  // HostToClient field 6: VideoPacket {1: 5, 2: VideoPacketFormat {1: Rect {1, 2, 3, 4},
  // 5: 55, 6: 66, 7: Margin {9, 10, 11, 12}}, 4: AA BB}.
  const ExactBytes video(std::string("\x32\x20"
                                     "\x08\x05"
                                     "\x12\x18"
                                     "\x0a\x08\x08\x01\x10\x02\x18\x03\x20\x04"
                                     "\x28\x37\x30\x42"
                                     "\x3a\x08\x08\x09\x10\x0a\x18\x0b\x20\x0c"
                                     "\x22\x02\xaa\xbb",
                                     34));
  ByteBuffer payload;
  AdbMediaPacketInfo packet;
  AdbVideoFormatInfo video_format;
  AdbAudioFormatInfo audio_format;
  ASSERT_EQ(DecodeAdbHostPacket(video.data(), video.size(), &payload, &packet, &video_format,
                                &audio_format),
            ZEPHCC_RESULT_OK);
  EXPECT_EQ(payload, (ByteBuffer{0xaa, 0xbb}));
  EXPECT_EQ(packet.kind, 1u);
  EXPECT_EQ(packet.code, 5u);
  EXPECT_EQ(std::vector<int>(packet.extent, packet.extent + 2), (std::vector<int>{3, 4}));
  EXPECT_EQ(std::vector<unsigned>(packet.detail, packet.detail + 2),
            (std::vector<unsigned>{66, 55}));
  EXPECT_EQ(std::vector<int>(video_format.rect, video_format.rect + 4),
            (std::vector<int>{1, 2, 3, 4}));
  EXPECT_EQ(std::vector<int>(video_format.margin, video_format.margin + 4),
            (std::vector<int>{9, 10, 11, 12}));

  // HostToClient field 7: AudioPacket {1: 100, 2: "ab", 2: "c", 3: 3, 4: 4, 5: 5, 6: 6,
  // 7: AudioOtherInfo {1: "g", 2: 2}}.
  const ExactBytes audio(std::string("\x3a\x18"
                                     "\x08\x64"
                                     "\x12\x02"
                                     "ab"
                                     "\x12\x01"
                                     "c"
                                     "\x18\x03\x20\x04\x28\x05\x30\x06"
                                     "\x3a\x05\x0a\x01g\x10\x02",
                                     26));
  ASSERT_EQ(DecodeAdbHostPacket(audio.data(), audio.size(), &payload, &packet, &video_format,
                                &audio_format),
            ZEPHCC_RESULT_OK);
  EXPECT_EQ(std::string(payload.begin(), payload.end()), "abc");
  EXPECT_EQ(packet.kind, 2u);
  EXPECT_EQ(packet.timestamp, 100u);
  EXPECT_EQ(packet.code, 3u);
  EXPECT_EQ(std::vector<int>(packet.extent, packet.extent + 2), (std::vector<int>{4, 6}));
  EXPECT_EQ(packet.detail[0], 2u);
  EXPECT_EQ(std::vector<unsigned>(audio_format.audio_values, audio_format.audio_values + 4),
            (std::vector<unsigned>{3, 4, 6, 2}));

  // The fields no decoder reads still parse with their own numbers and types: HostToClient
  // field 4 and VideoPacketFormat fields 3, 4, 8 and 9, VideoPacket field 3.
  adb::HostToClient parsed;
  ASSERT_TRUE(parsed.ParseFromString(std::string("\x22\x02\x08\x08"
                                                 "\x32\x14"
                                                 "\x1a\x02\x08\x01"
                                                 "\x12\x0e"
                                                 "\x1a\x04\x08\x07\x10\x08"
                                                 "\x20\x09\x40\x0a"
                                                 "\x4a\x02\x10\x0b",
                                                 26)));
  EXPECT_EQ(parsed.video_encode_config().value_count(), 8);
  ASSERT_EQ(parsed.video_packet().rects_size(), 1);
  EXPECT_EQ(parsed.video_packet().rects(0).x(), 1);
  const adb::VideoPacketFormat& format = parsed.video_packet().format();
  EXPECT_EQ(format.screen_size().width(), 7);
  EXPECT_EQ(format.screen_size().height(), 8);
  EXPECT_EQ(format.value_4(), 9);
  EXPECT_EQ(format.value_8(), 10u);
  EXPECT_EQ(format.size_9().height(), 11);
}

TEST(AdbWireCodec, MediaFrameHeaders) {
  struct HeaderCase {
    ByteBuffer bytes;
    std::uint32_t result;
  };
  const HeaderCase cases[] = {
      {{1, 1, 0, 0, 3, 0, 0, 0}, ZEPHCC_RESULT_OK},
      {{1, 0, 0xaa, 0xbb, 0, 0, 0, 1}, ZEPHCC_RESULT_OK},  // 16 MiB, bytes 2 and 3 ignored
      {{2, 1, 0, 0, 3, 0, 0, 0}, ZEPHCC_RESULT_INVALID_ARGUMENT},
      {{1, 1, 0, 0, 0, 0, 0, 0}, ZEPHCC_RESULT_INVALID_ARGUMENT},
      {{1, 1, 0, 0, 1, 0, 0, 1}, ZEPHCC_RESULT_INVALID_ARGUMENT},  // 16 MiB + 1
      {{1, 1, 0, 0, 3, 0, 0}, ZEPHCC_RESULT_INVALID_ARGUMENT},     // seven bytes
  };
  for (const HeaderCase& c : cases) {
    const ExactBytes bytes(std::string(c.bytes.begin(), c.bytes.end()));
    AdbAvFrameHeader header;
    EXPECT_EQ(ParseAdbAvFrameHeader(bytes.data(), bytes.size(), &header), c.result);
  }
  const ByteBuffer good = {1, 1, 9, 9, 3, 0, 0, 0};
  AdbAvFrameHeader header;
  ASSERT_EQ(ParseAdbAvFrameHeader(good.data(), good.size(), &header), ZEPHCC_RESULT_OK);
  EXPECT_EQ(header.marker, 1);
  EXPECT_EQ(header.type, 1);
  EXPECT_EQ(header.length, 3u);
  EXPECT_EQ(ParseAdbAvFrameHeader(good.data(), good.size(), nullptr),
            ZEPHCC_RESULT_INVALID_ARGUMENT);
}

TEST(AdbWireCodec, BuildsMediaFrames) {
  const std::uint8_t payload[] = {0xaa, 0xbb, 0xcc};
  ByteBuffer out = {0xee};
  ASSERT_EQ(BuildAdbAvFrame(1, payload, 3, &out), ZEPHCC_RESULT_OK);
  EXPECT_EQ(out,
            (ByteBuffer{0x00, 0x01, 0x01, 0x00, 0x00, 0x03, 0x00, 0x00, 0x00, 0xaa, 0xbb, 0xcc}));

  ByteBuffer untouched = {0xee};
  EXPECT_EQ(BuildAdbAvFrame(2, payload, 3, &untouched), ZEPHCC_RESULT_INVALID_ARGUMENT);
  EXPECT_EQ(BuildAdbAvFrame(0, payload, 0, &untouched), ZEPHCC_RESULT_INVALID_ARGUMENT);
  EXPECT_EQ(BuildAdbAvFrame(0, nullptr, 3, &untouched), ZEPHCC_RESULT_INVALID_ARGUMENT);
  EXPECT_EQ(BuildAdbAvFrame(0, payload, kAdbMaxFrameLength + 1, &untouched),
            ZEPHCC_RESULT_INVALID_ARGUMENT);
  EXPECT_EQ(untouched, ByteBuffer{0xee});
}

}  // namespace
}  // namespace zephcc::platform
