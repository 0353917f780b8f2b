#ifndef ZEPH_SDKADAPTER_OWNED_ZEPHCC_EVENT_H
#define ZEPH_SDKADAPTER_OWNED_ZEPHCC_EVENT_H

#include <cstddef>
#include <deque>
#include <initializer_list>
#include <memory>
#include <string>

#include "zephcc/zephcc.h"

namespace castlane_sdk {

// A copy of a library event that outlives the callback: the record's bytes plus owned copies
// of the texts named at creation, which the copy's pointers then point to. A text that is null
// or empty in the library's event is null in the copy; texts not named keep no pointer.
class OwnedZephccEvent {
 public:
  // Offsets of `const char*` fields inside zephcc_event_t.
  using TextFields = std::initializer_list<size_t>;

  // With `keepMediaPayload`, the media part's payload is copied too when it holds 1 to
  // 2^31 - 1 bytes; any other payload, and every payload without it, becomes null and empty.
  static std::shared_ptr<const OwnedZephccEvent> copy(const zephcc_event_t& event, TextFields texts,
                                                      bool keepMediaPayload = false);

  const zephcc_event_t& event() const { return event_; }

  OwnedZephccEvent(const OwnedZephccEvent&) = delete;
  OwnedZephccEvent& operator=(const OwnedZephccEvent&) = delete;

 private:
  OwnedZephccEvent() = default;

  zephcc_event_t event_{};
  std::deque<std::string> texts_;  // a deque keeps every text's address while it grows
  std::string payload_;
};

// The texts every route copies: the two identifiers, the request payload and the error part's.
#define ZEPH_EVENT_COMMON_TEXTS                                                              \
  offsetof(zephcc_event_t, session_key), offsetof(zephcc_event_t, peer_key),                \
      offsetof(zephcc_event_t, request_payload), offsetof(zephcc_event_t, error.message),   \
      offsetof(zephcc_event_t, error.detail)

// A null text reads as empty.
inline std::string textOf(const char* text) { return text ? std::string(text) : std::string(); }

}  // namespace castlane_sdk

#endif  // ZEPH_SDKADAPTER_OWNED_ZEPHCC_EVENT_H
