#include "core/media_packet_channel.h"

#include "core/channel_event_builder.h"
#include "platform/result_codes.h"

namespace zephcc::core {

using namespace zephcc::platform;  // result codes

namespace {
constexpr std::uint32_t kMediaKindVideo = 1;
constexpr std::uint32_t kMediaKindAudio = 2;
constexpr std::uint32_t kMediaKindEncodeConfig = 3;
}  // namespace

std::uint32_t MediaPacketChannel::Open(const std::string& session_id) {
  if (session_id.empty()) return kResultInvalidArgument;
  std::lock_guard lock(mutex_);
  sessions_[session_id].state = kOpen;
  return kResultOk;
}

std::uint32_t MediaPacketChannel::Close(const std::string& session_id) {
  if (session_id.empty()) return kResultInvalidArgument;
  std::lock_guard lock(mutex_);
  Entry& entry = sessions_[session_id];
  entry.state = kClosed;
  entry.delivered_media = false;
  return kResultOk;
}

bool MediaPacketChannel::HasDeliveredMedia(const std::string& session_id) const {
  std::lock_guard lock(mutex_);
  const auto found = sessions_.find(session_id);
  return found != sessions_.end() && found->second.delivered_media;
}

MediaPacketChannel::Entry* MediaPacketChannel::OpenEntryLocked(const std::string& session_id) {
  // An unknown id gets no entry: it would stay new, and packets for made-up ids must not
  // grow the map.
  const auto found = sessions_.find(session_id);
  if (found == sessions_.end() || found->second.state != kOpen) return nullptr;
  return &found->second;
}

std::uint32_t MediaPacketChannel::SubmitVideoPacket(std::uint32_t route,
                                                    const std::string& session_id,
                                                    const std::string& second_text,
                                                    const ChannelMediaPacket* packet,
                                                    ChannelEvent* event) {
  return SubmitPacket(kMediaKindVideo, kVideoPacketMinSize, route, session_id, second_text,
                      packet, event);
}

std::uint32_t MediaPacketChannel::SubmitAudioPacket(std::uint32_t route,
                                                    const std::string& session_id,
                                                    const std::string& second_text,
                                                    const ChannelMediaPacket* packet,
                                                    ChannelEvent* event) {
  return SubmitPacket(kMediaKindAudio, kAudioPacketMinSize, route, session_id, second_text,
                      packet, event);
}

std::uint32_t MediaPacketChannel::SubmitPacket(std::uint32_t kind, std::uint32_t min_size,
                                               std::uint32_t route,
                                               const std::string& session_id,
                                               const std::string& second_text,
                                               const ChannelMediaPacket* packet,
                                               ChannelEvent* event) {
  if (packet == nullptr || packet->size < min_size || packet->data == nullptr ||
      packet->length == 0) {
    return kResultInvalidArgument;
  }
  std::lock_guard lock(mutex_);
  if (event == nullptr || session_id.empty()) return kResultInvalidArgument;
  Entry* entry = OpenEntryLocked(session_id);
  if (entry == nullptr) return kResultBadState;

  BeginChannelEvent(event, kEventTypeMediaPacket, route, session_id, second_text,
                    event_sequence_);
  ChannelMediaFacts facts{};
  facts.kind = kind;
  facts.data = packet->data;
  facts.length = packet->length;
  facts.timestamp = packet->timestamp;
  facts.param1 = packet->param1;
  facts.param2 = packet->param2;
  facts.param3 = packet->param3;
  facts.param4 = packet->param4;
  facts.param5 = packet->param5;
  facts.param6 = packet->param6;
  if (!entry->delivered_media) {
    facts.first_media = 1;
    entry->delivered_media = true;
  }
  WriteMediaFacts(event, facts);
  return kResultOk;
}

std::uint32_t MediaPacketChannel::SubmitEncodeConfig(std::uint32_t route,
                                                     const std::string& session_id,
                                                     const std::string& second_text,
                                                     const ChannelEncodeConfig* config,
                                                     ChannelEvent* event) {
  if (config == nullptr || config->size < kEncodeConfigMinSize) return kResultInvalidArgument;
  std::lock_guard lock(mutex_);
  if (event == nullptr || session_id.empty()) return kResultInvalidArgument;
  if (OpenEntryLocked(session_id) == nullptr) return kResultBadState;

  BeginChannelEvent(event, kEventTypeMediaPacket, route, session_id, second_text,
                    event_sequence_);
  // A configuration is not media: it leaves the first-media flag alone.
  ChannelMediaFacts facts{};
  facts.kind = kMediaKindEncodeConfig;
  facts.config_word = config->config_word;
  facts.timestamp = config->timestamp;
  facts.param1 = config->param1;
  facts.param2 = config->param2;
  facts.param3 = config->param3;
  facts.param4 = config->param4;
  facts.param5 = config->param5;
  facts.param6 = config->param6;
  WriteMediaFacts(event, facts);
  return kResultOk;
}

}  // namespace zephcc::core
