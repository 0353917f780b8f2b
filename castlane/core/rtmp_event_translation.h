#ifndef CASTLANE_CORE_RTMP_EVENT_TRANSLATION_H
#define CASTLANE_CORE_RTMP_EVENT_TRANSLATION_H

#include <cstdint>

#include "rtmp/rtmp_service_runtime.h"
#include "zephcc/zephcc.h"

// Turns one RTMP runtime event into one host event.
namespace zephcc::core {

// The failure an RTMP event reports, written into the service's last error as well.
struct RtmpEventFailure {
  bool present = false;
  uint32_t code = 0;
  uint32_t stage = 0;
  uint32_t category = 0;
  uint8_t retryable = 0;
  uint8_t terminal = 0;
  const char* text = nullptr;  // static
};

// What the translation reads of the runtime besides the event.
struct RtmpRuntimeView {
  zephcastlane::rtmp::RtmpHostStatus status;
  // The closing flag of the session with the event's stream key and session generation in the
  // runtime's snapshot; filled by the caller only for kinds other than 7 and 9 with a stream key.
  bool session_flag = false;
};

// Whether the translation needs the session's flag from the runtime's snapshot.
bool RtmpEventNeedsSnapshot(const zephcastlane::rtmp::RtmpSessionRuntimeEvent& event);

// Builds the event (size 1336, route 8, texts pointing into `event`, states, result part, fact
// block); sequence and timestamp are left 0. Fills *failure when the error table applies.
zephcc_event_t TranslateRtmpEvent(const zephcastlane::rtmp::RtmpSessionRuntimeEvent& event,
                                  const RtmpRuntimeView& view, RtmpEventFailure* failure);

}  // namespace zephcc::core

#endif  // CASTLANE_CORE_RTMP_EVENT_TRANSLATION_H
