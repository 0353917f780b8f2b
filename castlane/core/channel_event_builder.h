#ifndef CASTLANE_CORE_CHANNEL_EVENT_BUILDER_H
#define CASTLANE_CORE_CHANNEL_EVENT_BUILDER_H

#include <atomic>
#include <cstdint>
#include <string>

#include "core/channel_records.h"

namespace zephcc::core {

// Event types and fact offsets the two channels write.
inline constexpr std::uint32_t kEventTypeMediaPacket = 5;
inline constexpr std::uint32_t kEventTypeReceivedCommand = 6;
inline constexpr std::uint32_t kEventTypeCommandResult = 7;
inline constexpr std::size_t kEventReceivedCommandOffset = 208;
inline constexpr std::size_t kEventCommandReceiptOffset = 264;

// The media part of a type-5 event, laid out at offset 136.
struct ChannelMediaFacts {
  std::uint32_t kind;  // 1 video, 2 audio, 3 encode configuration
  std::uint32_t reserved0;
  const void* data;
  std::uint64_t length;
  std::uint64_t config_word;
  std::uint64_t timestamp;
  std::uint8_t first_media;
  std::uint8_t reserved1[3];
  std::uint32_t param1;
  std::uint32_t param2;
  std::uint32_t param3;
  std::uint32_t param4;
  std::uint32_t param5;
  std::uint64_t param6;
};
static_assert(sizeof(ChannelMediaFacts) == 72);
static_assert(offsetof(ChannelMediaFacts, first_media) == 40);
static_assert(offsetof(ChannelMediaFacts, param1) == 44);
static_assert(offsetof(ChannelMediaFacts, param6) == 64);

// Clears `event` and writes the fields every channel event carries. The event points at
// `session_id` and `second_text`, so both must outlive its delivery.
void BeginChannelEvent(ChannelEvent* event, std::uint32_t type, std::uint32_t route,
                       const std::string& session_id, const std::string& second_text,
                       std::atomic<std::uint64_t>& sequence_counter);

void WriteMediaFacts(ChannelEvent* event, const ChannelMediaFacts& facts);

// The fixed text of a result number.
const char* ChannelResultText(std::uint32_t code);

}  // namespace zephcc::core

#endif  // CASTLANE_CORE_CHANNEL_EVENT_BUILDER_H
