#include "core/media_packet_channel.h"

#include "core/records/event_record.h"

namespace zephcc::core {

namespace {

constexpr std::uint32_t kMediaKindVideo = 1;
constexpr std::uint32_t kMediaKindAudio = 2;
constexpr std::uint32_t kMediaKindEncodeConfig = 3;
constexpr std::uint32_t kVideoPacketMinSize = 112;
constexpr std::uint32_t kAudioPacketMinSize = 80;
constexpr std::uint32_t kEncodeConfigMinSize = 72;
constexpr std::uint32_t kChannelEventState = 7;

zephcc_event_t MediaEvent(std::atomic<std::uint64_t>& sequence, std::uint32_t route,
                          const std::string& session_id, const std::string& second_text) {
  return MakeEvent(NextSequence(sequence), ZEPHCC_EVENT_MEDIA_PACKET, route, session_id.c_str(),
                   TextOrNull(second_text), kChannelEventState, kChannelEventState, nullptr);
}

}  // namespace

zephcc_result_e MediaPacketChannel::Open(const std::string& session_id) {
  if (session_id.empty()) return ZEPHCC_RESULT_INVALID_ARGUMENT;
  std::lock_guard lock(mutex_);
  sessions_[session_id].state = kOpen;
  return ZEPHCC_RESULT_OK;
}

zephcc_result_e MediaPacketChannel::Close(const std::string& session_id) {
  if (session_id.empty()) return ZEPHCC_RESULT_INVALID_ARGUMENT;
  std::lock_guard lock(mutex_);
  Entry& entry = sessions_[session_id];
  entry.state = kClosed;
  entry.delivered_media = false;
  return ZEPHCC_RESULT_OK;
}

bool MediaPacketChannel::HasDeliveredMedia(const std::string& session_id) const {
  std::lock_guard lock(mutex_);
  const auto found = sessions_.find(session_id);
  return found != sessions_.end() && found->second.delivered_media;
}

MediaPacketChannel::Entry* MediaPacketChannel::OpenEntryLocked(const std::string& session_id) {
  // An unknown id gets no entry: it would only ever be "new", and packets for made-up ids
  // must not grow the map.
  const auto found = sessions_.find(session_id);
  if (found == sessions_.end() || found->second.state != kOpen) return nullptr;
  return &found->second;
}

zephcc_result_e MediaPacketChannel::SubmitVideoPacket(std::uint32_t route,
                                                      const std::string& session_id,
                                                      const std::string& second_text,
                                                      const zephcc_video_packet_t* packet,
                                                      zephcc_event_t* event) {
  return SubmitPacket(kMediaKindVideo, kVideoPacketMinSize, route, session_id, second_text, packet,
                      event);
}

zephcc_result_e MediaPacketChannel::SubmitAudioPacket(std::uint32_t route,
                                                      const std::string& session_id,
                                                      const std::string& second_text,
                                                      const zephcc_audio_packet_t* packet,
                                                      zephcc_event_t* event) {
  return SubmitPacket(kMediaKindAudio, kAudioPacketMinSize, route, session_id, second_text, packet,
                      event);
}

template <typename Packet>
zephcc_result_e MediaPacketChannel::SubmitPacket(std::uint32_t kind, std::uint32_t min_size,
                                                 std::uint32_t route, const std::string& session_id,
                                                 const std::string& second_text,
                                                 const Packet* packet, zephcc_event_t* event) {
  if (packet == nullptr || packet->size < min_size || packet->data == nullptr ||
      packet->length == 0) {
    return ZEPHCC_RESULT_INVALID_ARGUMENT;
  }
  std::lock_guard lock(mutex_);
  if (event == nullptr || session_id.empty()) return ZEPHCC_RESULT_INVALID_ARGUMENT;
  Entry* entry = OpenEntryLocked(session_id);
  if (entry == nullptr) return ZEPHCC_RESULT_BAD_STATE;

  *event = MediaEvent(event_sequence_, route, session_id, second_text);
  zephcc_event_media_facts_t& media = event->media;
  media.media_kind = kind;
  media.data = packet->data;
  media.length = packet->length;
  media.timestamp = packet->timestamp;
  media.param1 = packet->param1;
  media.param2 = packet->param2;
  media.param3 = packet->param3;
  media.param4 = packet->param4;
  media.param5 = packet->param5;
  media.param6 = packet->param6;
  if (!entry->delivered_media) {
    media.first_media = 1;
    entry->delivered_media = true;
  }
  return ZEPHCC_RESULT_OK;
}

zephcc_result_e MediaPacketChannel::SubmitEncodeConfig(std::uint32_t route,
                                                       const std::string& session_id,
                                                       const std::string& second_text,
                                                       const zephcc_video_encode_config_t* config,
                                                       zephcc_event_t* event) {
  if (config == nullptr || config->size < kEncodeConfigMinSize) {
    return ZEPHCC_RESULT_INVALID_ARGUMENT;
  }
  std::lock_guard lock(mutex_);
  if (event == nullptr || session_id.empty()) return ZEPHCC_RESULT_INVALID_ARGUMENT;
  if (OpenEntryLocked(session_id) == nullptr) return ZEPHCC_RESULT_BAD_STATE;

  // A configuration is not media: it leaves the first-media flag alone.
  *event = MediaEvent(event_sequence_, route, session_id, second_text);
  zephcc_event_media_facts_t& media = event->media;
  media.media_kind = kMediaKindEncodeConfig;
  media.config_word = config->config_word;
  media.timestamp = config->timestamp;
  media.param1 = config->param1;
  media.param2 = config->param2;
  media.param3 = config->param3;
  media.param4 = config->param4;
  media.param5 = config->param5;
  media.param6 = config->param6;
  return ZEPHCC_RESULT_OK;
}

}  // namespace zephcc::core
