#ifndef CASTLANE_CORE_CHANNEL_RECORDS_H
#define CASTLANE_CORE_CHANNEL_RECORDS_H

// The binary records the command and media channels read and the event record they fill.
// They mirror the public zephcc_ records byte for byte (little-endian, natural alignment);
// the static_asserts below pin every offset the channels or the host rely on, so the
// public types can take their place without a change in layout.

#include <cstddef>
#include <cstdint>

namespace zephcc::core {

struct ChannelErrorInfo {  // zephcc_error_info_t
  std::uint32_t size;
  std::uint32_t code;
  std::uint32_t detail_code;
  std::uint32_t domain;
  std::uint32_t stage;
  std::uint32_t category;
  std::uint8_t retryable;
  std::uint8_t terminal;
  std::uint8_t aux_flag;
  std::uint8_t reserved[5];
  const char* message;
  const char* detail;
};

struct ChannelEvent {  // zephcc_event_t
  std::uint32_t size;
  std::uint32_t type;
  std::uint32_t route;
  std::uint32_t reserved0;
  const char* session_key;
  const char* peer_key;
  std::uint32_t request_kind;
  std::uint32_t reserved1;
  std::uint64_t request_id;
  std::uint32_t request_value;
  std::uint32_t reserved2;
  const char* request_payload;
  std::uint64_t sequence;
  std::uint64_t timestamp_ms;
  std::uint32_t previous_state;
  std::uint32_t state;
  ChannelErrorInfo error;
  std::uint8_t facts[1200];
};

struct ChannelRawCommand {  // zephcc_raw_command_t
  std::uint32_t size;
  std::uint32_t command_kind;
  const void* data;
  std::uint64_t length;
  std::uint8_t reserved[24];
  const char* target_session_id;
};

struct ChannelCommandReceipt {  // zephcc_command_receipt_t
  std::uint32_t size;
  std::uint32_t padding0;
  std::uint64_t sequence;
  std::uint32_t command_kind;
  std::uint32_t result;
  std::uint32_t detail_code;
  std::uint32_t padding1;
  const char* message;
};

// The first 64 bytes of zephcc_video_packet_t and zephcc_audio_packet_t; nothing beyond
// them is read.
struct ChannelMediaPacket {
  std::uint32_t size;
  std::uint32_t unused0;
  const void* data;
  std::uint64_t length;
  std::uint64_t timestamp;
  std::uint32_t param1;
  std::uint32_t param2;
  std::uint32_t param3;
  std::uint32_t param4;
  std::uint32_t param5;
  std::uint32_t unused1;
  std::uint64_t param6;
};

struct ChannelEncodeConfig {  // zephcc_video_encode_config_t
  std::uint32_t size;
  std::uint32_t unused0;
  std::uint64_t config_word;
  std::uint8_t unused1[16];
  std::uint64_t timestamp;
  std::uint32_t param1;
  std::uint32_t param2;
  std::uint32_t param3;
  std::uint32_t param4;
  std::uint32_t param5;
  std::uint32_t unused2;
  std::uint64_t param6;
};

static_assert(sizeof(ChannelErrorInfo) == 48);
static_assert(offsetof(ChannelErrorInfo, message) == 32);
static_assert(sizeof(ChannelEvent) == 1336);
static_assert(offsetof(ChannelEvent, session_key) == 16);
static_assert(offsetof(ChannelEvent, peer_key) == 24);
static_assert(offsetof(ChannelEvent, sequence) == 64);
static_assert(offsetof(ChannelEvent, timestamp_ms) == 72);
static_assert(offsetof(ChannelEvent, previous_state) == 80);
static_assert(offsetof(ChannelEvent, error) == 88);
static_assert(offsetof(ChannelEvent, facts) == 136);
static_assert(sizeof(ChannelRawCommand) == 56);
static_assert(offsetof(ChannelRawCommand, length) == 16);
static_assert(offsetof(ChannelRawCommand, target_session_id) == 48);
static_assert(sizeof(ChannelCommandReceipt) == 40);
static_assert(offsetof(ChannelCommandReceipt, result) == 20);
static_assert(offsetof(ChannelCommandReceipt, message) == 32);
static_assert(sizeof(ChannelMediaPacket) == 64);
static_assert(offsetof(ChannelMediaPacket, param1) == 32);
static_assert(offsetof(ChannelMediaPacket, param6) == 56);
static_assert(sizeof(ChannelEncodeConfig) == 72);
static_assert(offsetof(ChannelEncodeConfig, timestamp) == 32);
static_assert(offsetof(ChannelEncodeConfig, param6) == 64);

// Minimum sizes a caller's record must declare.
inline constexpr std::uint32_t kRawCommandMinSize = 48;
inline constexpr std::uint32_t kRawCommandSize = 56;
inline constexpr std::uint32_t kCommandReceiptSize = 40;
inline constexpr std::uint32_t kVideoPacketMinSize = 112;
inline constexpr std::uint32_t kAudioPacketMinSize = 80;
inline constexpr std::uint32_t kEncodeConfigMinSize = 72;

}  // namespace zephcc::core

#endif  // CASTLANE_CORE_CHANNEL_RECORDS_H
