#include "core/media_packet_channel.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "core/raw_command_channel.h"
#include "zephcc/zephcc.h"

namespace zephcc::core {
namespace {

const std::string kSession = "session-1";
const std::uint8_t kFrame[] = {0, 0, 0, 1, 0x65};

template <typename Packet>
Packet MakePacket(std::uint32_t size) {
  Packet packet{};
  packet.size = size;
  packet.data = kFrame;
  packet.length = sizeof(kFrame);
  packet.timestamp = 123456;
  packet.param1 = 1920;
  packet.param2 = 1080;
  packet.param3 = 3;
  packet.param4 = 4;
  packet.param5 = 5;
  packet.param6 = 0x1122334455667788ull;
  return packet;
}

zephcc_video_packet_t VideoPacket(std::uint32_t size = 112) {
  return MakePacket<zephcc_video_packet_t>(size);
}

zephcc_audio_packet_t AudioPacket(std::uint32_t size = 80) {
  return MakePacket<zephcc_audio_packet_t>(size);
}

zephcc_video_encode_config_t Config(std::uint32_t size = 72) {
  zephcc_video_encode_config_t config{};
  config.size = size;
  config.config_word = 0xabcdef;
  config.timestamp = 99;
  config.param1 = 30;
  config.param6 = 7;
  return config;
}

template <typename T>
T ReadAt(const zephcc_event_t& event, std::size_t offset) {
  T value;
  std::memcpy(&value, reinterpret_cast<const std::uint8_t*>(&event) + offset, sizeof(T));
  return value;
}

std::uint8_t FirstMediaFlag(const zephcc_event_t& event) {
  return ReadAt<std::uint8_t>(event, 176);
}

TEST(MediaPacketChannel, VideoEventCarriesThePacketWithoutCopyingIt) {
  MediaPacketChannel channel;
  ASSERT_EQ(channel.Open(kSession), ZEPHCC_RESULT_OK);
  const zephcc_video_packet_t video = VideoPacket(112);
  const std::string serial = "serial";  // the event points at it
  zephcc_event_t event;
  ASSERT_EQ(channel.SubmitVideoPacket(1, kSession, serial, &video, &event), ZEPHCC_RESULT_OK);
  EXPECT_EQ(event.size, 1336u);
  EXPECT_EQ(event.type, ZEPHCC_EVENT_MEDIA_PACKET);
  EXPECT_EQ(event.route, 1u);
  EXPECT_EQ(event.peer_key, serial.c_str());
  EXPECT_EQ(event.sequence, 1u);
  EXPECT_STREQ(event.error.message, "ok");
  EXPECT_EQ(ReadAt<std::uint32_t>(event, 136), 1u);
  EXPECT_EQ(ReadAt<const void*>(event, 144), static_cast<const void*>(kFrame));
  EXPECT_EQ(ReadAt<std::uint64_t>(event, 152), sizeof(kFrame));
  EXPECT_EQ(ReadAt<std::uint64_t>(event, 160), 0u);
  EXPECT_EQ(ReadAt<std::uint64_t>(event, 168), 123456u);
  EXPECT_EQ(FirstMediaFlag(event), 1u);
  EXPECT_EQ(ReadAt<std::uint32_t>(event, 180), 1920u);
  EXPECT_EQ(ReadAt<std::uint32_t>(event, 184), 1080u);
  EXPECT_EQ(ReadAt<std::uint32_t>(event, 196), 5u);
  EXPECT_EQ(ReadAt<std::uint64_t>(event, 200), 0x1122334455667788ull);
}

TEST(MediaPacketChannel, FirstMediaFlagRearmsOnlyAfterClose) {
  MediaPacketChannel channel;
  const zephcc_video_packet_t video = VideoPacket(112);
  const zephcc_audio_packet_t audio = AudioPacket(80);
  const zephcc_video_encode_config_t config = Config();
  zephcc_event_t event;
  ASSERT_EQ(channel.Open(kSession), ZEPHCC_RESULT_OK);

  ASSERT_EQ(channel.SubmitEncodeConfig(1, kSession, "", &config, &event), ZEPHCC_RESULT_OK);
  EXPECT_EQ(FirstMediaFlag(event), 0u);  // a configuration is not media
  EXPECT_FALSE(channel.HasDeliveredMedia(kSession));

  ASSERT_EQ(channel.SubmitVideoPacket(1, kSession, "", &video, &event), ZEPHCC_RESULT_OK);
  EXPECT_EQ(FirstMediaFlag(event), 1u);
  EXPECT_TRUE(channel.HasDeliveredMedia(kSession));
  ASSERT_EQ(channel.SubmitAudioPacket(1, kSession, "", &audio, &event), ZEPHCC_RESULT_OK);
  EXPECT_EQ(FirstMediaFlag(event), 0u);
  EXPECT_EQ(ReadAt<std::uint32_t>(event, 136), 2u);

  ASSERT_EQ(channel.Open(kSession), ZEPHCC_RESULT_OK);  // a second Open does not rearm
  ASSERT_EQ(channel.SubmitVideoPacket(1, kSession, "", &video, &event), ZEPHCC_RESULT_OK);
  EXPECT_EQ(FirstMediaFlag(event), 0u);

  ASSERT_EQ(channel.Close(kSession), ZEPHCC_RESULT_OK);
  EXPECT_FALSE(channel.HasDeliveredMedia(kSession));
  EXPECT_EQ(channel.SubmitVideoPacket(1, kSession, "", &video, &event), ZEPHCC_RESULT_BAD_STATE);
  ASSERT_EQ(channel.Open(kSession), ZEPHCC_RESULT_OK);
  ASSERT_EQ(channel.SubmitAudioPacket(1, kSession, "", &audio, &event), ZEPHCC_RESULT_OK);
  EXPECT_EQ(FirstMediaFlag(event), 1u);
}

TEST(MediaPacketChannel, EncodeConfigEventHasNoPayload) {
  MediaPacketChannel channel;
  ASSERT_EQ(channel.Open(kSession), ZEPHCC_RESULT_OK);
  const zephcc_video_encode_config_t config = Config();  // its data field is never looked at
  zephcc_event_t event;
  ASSERT_EQ(channel.SubmitEncodeConfig(2, kSession, "", &config, &event), ZEPHCC_RESULT_OK);
  EXPECT_EQ(ReadAt<std::uint32_t>(event, 136), 3u);
  EXPECT_EQ(ReadAt<const void*>(event, 144), nullptr);
  EXPECT_EQ(ReadAt<std::uint64_t>(event, 152), 0u);
  EXPECT_EQ(ReadAt<std::uint64_t>(event, 160), 0xabcdefu);
  EXPECT_EQ(ReadAt<std::uint64_t>(event, 168), 99u);
  EXPECT_EQ(ReadAt<std::uint32_t>(event, 180), 30u);
  EXPECT_EQ(ReadAt<std::uint64_t>(event, 200), 7u);
}

TEST(MediaPacketChannel, ValidatesRecordsAndSessions) {
  MediaPacketChannel channel;
  zephcc_event_t event;
  const zephcc_video_packet_t video = VideoPacket(112);
  EXPECT_EQ(channel.SubmitVideoPacket(1, "never-seen", "", &video, &event),
            ZEPHCC_RESULT_BAD_STATE);
  EXPECT_FALSE(channel.HasDeliveredMedia("never-seen"));

  ASSERT_EQ(channel.Open(kSession), ZEPHCC_RESULT_OK);
  const zephcc_video_packet_t short_video = VideoPacket(111);
  EXPECT_EQ(channel.SubmitVideoPacket(1, kSession, "", &short_video, &event),
            ZEPHCC_RESULT_INVALID_ARGUMENT);
  const zephcc_audio_packet_t short_audio = AudioPacket(79);
  EXPECT_EQ(channel.SubmitAudioPacket(1, kSession, "", &short_audio, &event),
            ZEPHCC_RESULT_INVALID_ARGUMENT);
  zephcc_video_packet_t empty = VideoPacket(112);
  empty.length = 0;
  EXPECT_EQ(channel.SubmitVideoPacket(1, kSession, "", &empty, &event),
            ZEPHCC_RESULT_INVALID_ARGUMENT);
  zephcc_audio_packet_t no_data = AudioPacket(80);
  no_data.data = nullptr;
  EXPECT_EQ(channel.SubmitAudioPacket(1, kSession, "", &no_data, &event),
            ZEPHCC_RESULT_INVALID_ARGUMENT);
  const zephcc_video_encode_config_t short_config = Config(71);
  EXPECT_EQ(channel.SubmitEncodeConfig(1, kSession, "", &short_config, &event),
            ZEPHCC_RESULT_INVALID_ARGUMENT);
  EXPECT_EQ(channel.SubmitVideoPacket(1, kSession, "", &video, nullptr),
            ZEPHCC_RESULT_INVALID_ARGUMENT);
  EXPECT_EQ(channel.SubmitVideoPacket(1, "", "", &video, &event), ZEPHCC_RESULT_INVALID_ARGUMENT);
  EXPECT_EQ(channel.SubmitVideoPacket(1, kSession, "", nullptr, &event),
            ZEPHCC_RESULT_INVALID_ARGUMENT);
}

TEST(MediaPacketChannel, ChannelsOfOneRouteNumberEventsIndependently) {
  MediaPacketChannel media;
  RawCommandChannel commands;
  ASSERT_EQ(media.Open(kSession), ZEPHCC_RESULT_OK);
  const zephcc_video_packet_t video = VideoPacket(112);
  zephcc_command_receipt_t receipt{};
  receipt.size = 40;
  zephcc_event_t event;
  ASSERT_EQ(media.SubmitVideoPacket(1, kSession, "", &video, &event), ZEPHCC_RESULT_OK);
  ASSERT_EQ(media.SubmitVideoPacket(1, kSession, "", &video, &event), ZEPHCC_RESULT_OK);
  EXPECT_EQ(event.sequence, 2u);
  ASSERT_EQ(commands.MakeResultEvent(1, kSession, "", &receipt, &event), ZEPHCC_RESULT_OK);
  EXPECT_EQ(event.sequence, 1u);
}

}  // namespace
}  // namespace zephcc::core
