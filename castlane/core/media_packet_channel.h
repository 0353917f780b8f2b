#ifndef CASTLANE_CORE_MEDIA_PACKET_CHANNEL_H
#define CASTLANE_CORE_MEDIA_PACKET_CHANNEL_H

#include <atomic>
#include <cstdint>
#include <map>
#include <mutex>
#include <string>

#include "zephcc/zephcc.h"

namespace zephcc::core {

// Media coming from the phone, per session id: whether the session may carry media now,
// whether its first video or audio packet has gone out, and the events that carry each
// packet. Events point at the caller's packet bytes, `session_id` and `second_text`;
// nothing is copied, so all of them must outlive the event's delivery.
class MediaPacketChannel {
 public:
  zephcc_result_e Open(const std::string& session_id);
  // Also rearms the first-media flag.
  zephcc_result_e Close(const std::string& session_id);

  zephcc_result_e SubmitVideoPacket(std::uint32_t route, const std::string& session_id,
                                    const std::string& second_text,
                                    const zephcc_video_packet_t* packet, zephcc_event_t* event);
  zephcc_result_e SubmitAudioPacket(std::uint32_t route, const std::string& session_id,
                                    const std::string& second_text,
                                    const zephcc_audio_packet_t* packet, zephcc_event_t* event);
  zephcc_result_e SubmitEncodeConfig(std::uint32_t route, const std::string& session_id,
                                     const std::string& second_text,
                                     const zephcc_video_encode_config_t* config,
                                     zephcc_event_t* event);
  bool HasDeliveredMedia(const std::string& session_id) const;

 private:
  enum EntryState : std::uint32_t { kNew = 0, kOpen = 1, kClosed = 2 };
  struct Entry {
    std::uint32_t state = kNew;
    bool delivered_media = false;
  };
  template <typename Packet>
  zephcc_result_e SubmitPacket(std::uint32_t kind, std::uint32_t min_size, std::uint32_t route,
                               const std::string& session_id, const std::string& second_text,
                               const Packet* packet, zephcc_event_t* event);
  // The open session's entry, or null.
  Entry* OpenEntryLocked(const std::string& session_id);

  mutable std::mutex mutex_;
  std::map<std::string, Entry> sessions_;
  std::atomic<std::uint64_t> event_sequence_{1};
};

}  // namespace zephcc::core

#endif  // CASTLANE_CORE_MEDIA_PACKET_CHANNEL_H
