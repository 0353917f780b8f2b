#include "sdkAdapter/owned_zephcc_event.h"

#include <cstring>
#include <limits>

namespace castlane_sdk {

std::shared_ptr<const OwnedZephccEvent> OwnedZephccEvent::copy(const zephcc_event_t& event, TextFields texts,
                                                               bool keepMediaPayload) {
  std::shared_ptr<OwnedZephccEvent> owned(new OwnedZephccEvent());
  std::memcpy(&owned->event_, &event, sizeof(zephcc_event_t));
  auto* bytes = reinterpret_cast<unsigned char*>(&owned->event_);
  // Media bytes are never kept: their pointers would dangle once the callback returns.
  owned->event_.media.data = nullptr;
  owned->event_.media.length = 0;
  const uint64_t length = event.media.length;
  if (keepMediaPayload && event.media.data != nullptr && length >= 1 &&
      length <= uint64_t{std::numeric_limits<int32_t>::max()}) {
    owned->payload_.assign(static_cast<const char*>(event.media.data), static_cast<size_t>(length));
    owned->event_.media.data = owned->payload_.data();
    owned->event_.media.length = length;
  }
  owned->event_.rtmp.packet.data = nullptr;
  owned->event_.rtmp.packet.payload_text = nullptr;
  for (size_t offset : texts) {
    const char* source = nullptr;
    std::memcpy(&source, reinterpret_cast<const unsigned char*>(&event) + offset, sizeof(source));
    const char* kept = nullptr;
    if (source != nullptr && source[0] != '\0') {
      kept = owned->texts_.emplace_back(source).c_str();
    }
    std::memcpy(bytes + offset, &kept, sizeof(kept));
  }
  return owned;
}

}  // namespace castlane_sdk
