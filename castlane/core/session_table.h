#ifndef CASTLANE_CORE_SESSION_TABLE_H
#define CASTLANE_CORE_SESSION_TABLE_H

#include <cstddef>
#include <cstdint>
#include <deque>
#include <map>
#include <string>

#include "base/mutex.h"
#include "base/thread_annotations.h"
#include "core/ended_session_keys.h"
#include "core/records/bounded_key_set.h"
#include "core/session_registration.h"
#include "zephcc/zephcc.h"

namespace zephcc::core {

// The registry's store: registrations by session id, live sessions indexed by their
// folded session key and route key, and the ended keys. Every operation holds the table
// lock for its whole run; the ended keys' own lock is only ever taken inside it.
//
// An ended registration keeps its terminal state, but only the most recent
// kEndedRegistrationsCapacity ended ones are kept, so the table does not grow without
// bound over a long run. The ids of the most recent kForgottenIdsCapacity forgotten
// registrations stay refused as if they were still there.
class SessionTable {
 public:
  static constexpr std::size_t kEndedRegistrationsCapacity = 1024;
  static constexpr std::size_t kForgottenIdsCapacity = 4096;

  SessionTable();

  zephcc_result_e Insert(const SessionRegistration& registration);
  // Moves a session through the state table (AdvanceState and EndState).
  zephcc_result_e Transition(const std::string& session_id, std::uint32_t state,
                             std::uint32_t detail);
  bool Lookup(const std::string& session_id, SessionRegistration* out) const;
  bool LookupBySessionKey(const std::string& session_key, SessionRegistration* out) const;
  bool IsRouteKeyActive(const std::string& route_key) const;
  bool WasEnded(const std::string& session_id, const std::string& session_key) const;
  // Cancel takes a session id or a session key; neither looks at the ended keys.
  zephcc_result_e Cancel(const std::string& session_id_or_key);
  zephcc_result_e Close(const std::string& session_id, std::uint32_t detail);
  std::uint64_t CloseAll();
  std::uint64_t CountActive() const;
  std::size_t CountRegistrations() const;

  EndedSessionKeys* EndedKeys() { return &ended_keys_; }

 private:
  bool IsRouteKeyActiveLocked(const std::string& route_key) const REQUIRES(mutex_);
  // Stores a terminal state, remembers the ended keys and drops the index entries.
  void EndLocked(SessionRegistration& registration, std::uint32_t state, std::uint32_t detail)
      REQUIRES(mutex_);
  // Called after EndLocked once no reference into the table is in use any more.
  void ForgetOldEndedLocked() REQUIRES(mutex_);

  mutable base::Mutex mutex_;
  std::map<std::string, SessionRegistration> sessions_ GUARDED_BY(mutex_);
  // folded key -> session id
  std::map<std::string, std::string> by_session_key_ GUARDED_BY(mutex_);
  std::map<std::string, std::string> by_route_key_ GUARDED_BY(mutex_);
  // ended session ids, oldest first
  std::deque<std::string> ended_order_ GUARDED_BY(mutex_);
  // ended registrations no longer kept
  BoundedKeySet forgotten_ids_ GUARDED_BY(mutex_);
  EndedSessionKeys ended_keys_;
};

}  // namespace zephcc::core

#endif  // CASTLANE_CORE_SESSION_TABLE_H
