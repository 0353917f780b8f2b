#ifndef CASTLANE_CORE_ENDED_SESSION_KEYS_H
#define CASTLANE_CORE_ENDED_SESSION_KEYS_H

#include <cstddef>
#include <cstdint>
#include <mutex>

#include "core/records/bounded_key_set.h"

namespace zephcc::core {

// The session ids and session keys that have ended, so that a late report that such a
// session started or ended is refused. Session keys are matched without regard to ASCII
// case, like everywhere else they are compared. Each set remembers the most recent
// kEndedKeysCapacity entries: a report can only be late by a few sessions, and a long
// run must not grow it without bound.
class EndedSessionKeys {
 public:
  static constexpr std::size_t kEndedKeysCapacity = 4096;

  EndedSessionKeys();

  // Each text that is not null and not empty is remembered.
  void Add(const char* session_id, const char* session_key);
  // Whether a move to `target_state` must be refused: only running and the terminal
  // states are guarded.
  bool ContainsForState(const char* session_id, const char* session_key,
                        std::uint32_t target_state) const;
  // Forgets an ended id; the ended session keys stay.
  void RemoveSessionId(const char* session_id);

 private:
  mutable std::mutex mutex_;
  BoundedKeySet session_ids_;
  BoundedKeySet session_keys_;
};

}  // namespace zephcc::core

#endif  // CASTLANE_CORE_ENDED_SESSION_KEYS_H
