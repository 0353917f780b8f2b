#ifndef CASTLANE_CORE_MEDIA_PACKET_CHANNEL_H
#define CASTLANE_CORE_MEDIA_PACKET_CHANNEL_H

#include <atomic>
#include <cstdint>
#include <map>
#include <mutex>
#include <string>

#include "core/channel_records.h"

namespace zephcc::core {

// Media coming from the phone, per session id: whether the session may carry media now,
// whether its first video or audio packet has gone out, and the events that carry each
// packet. Events point at the caller's packet bytes; nothing is copied. Results are
// zephcc_result_e numbers.
class MediaPacketChannel {
 public:
  std::uint32_t Open(const std::string& session_id);
  // Also rearms the first-media flag.
  std::uint32_t Close(const std::string& session_id);

  std::uint32_t SubmitVideoPacket(std::uint32_t route, const std::string& session_id,
                                  const std::string& second_text,
                                  const ChannelMediaPacket* packet, ChannelEvent* event);
  std::uint32_t SubmitAudioPacket(std::uint32_t route, const std::string& session_id,
                                  const std::string& second_text,
                                  const ChannelMediaPacket* packet, ChannelEvent* event);
  std::uint32_t SubmitEncodeConfig(std::uint32_t route, const std::string& session_id,
                                   const std::string& second_text,
                                   const ChannelEncodeConfig* config, ChannelEvent* event);
  bool HasDeliveredMedia(const std::string& session_id) const;

 private:
  enum EntryState : std::uint32_t { kNew = 0, kOpen = 1, kClosed = 2 };
  struct Entry {
    std::uint32_t state = kNew;
    bool delivered_media = false;
  };
  std::uint32_t SubmitPacket(std::uint32_t kind, std::uint32_t min_size, std::uint32_t route,
                             const std::string& session_id, const std::string& second_text,
                             const ChannelMediaPacket* packet, ChannelEvent* event);
  // The open session's entry, or null.
  Entry* OpenEntryLocked(const std::string& session_id);

  mutable std::mutex mutex_;
  std::map<std::string, Entry> sessions_;
  std::atomic<std::uint64_t> event_sequence_{1};
};

}  // namespace zephcc::core

#endif  // CASTLANE_CORE_MEDIA_PACKET_CHANNEL_H
