#ifndef CASTLANE_CORE_SESSION_REGISTRY_H
#define CASTLANE_CORE_SESSION_REGISTRY_H

#include <cstdint>
#include <mutex>
#include <string>

#include "core/session_table.h"
#include "zephcc/zephcc.h"

namespace zephcc::core {

// Where a session route keeps its sessions: hands out session ids, refuses a second live
// session for a route key, moves sessions through the state table and refuses late
// reports for sessions that have ended. Results are zephcc_result_e numbers.
class SessionRegistry {
 public:
  // Reads only the ids, keys and route type of `request`; the new session is in state 1.
  zephcc_result_e Register(const SessionRegistration& request, SessionRegistration* out = nullptr);
  std::string NextSessionId();
  // Moves a session to a live state.
  zephcc_result_e AdvanceState(const std::string& session_id, std::uint32_t state,
                               std::uint32_t detail);
  // Reports how a start attempt or a session came out: 7, 8 or a terminal state.
  zephcc_result_e EndState(const std::string& session_id, std::uint32_t state,
                           std::uint32_t detail);
  bool Lookup(const std::string& session_id, SessionRegistration* out) const;
  zephcc_result_e Cancel(const std::string& session_id_or_key);
  zephcc_result_e Close(const std::string& session_id, std::uint32_t detail);
  std::uint64_t CloseAll();
  std::uint64_t CountActive() const;

  SessionTable& Table() { return table_; }
  const SessionTable& Table() const { return table_; }
  // The route's clean-up adds to these directly.
  EndedSessionKeys* EndedKeys() { return table_.EndedKeys(); }

 private:
  std::mutex id_mutex_;  // taken only by NextSessionId, never inside the table lock
  std::uint64_t next_id_ = 1;
  SessionTable table_;
};

}  // namespace zephcc::core

#endif  // CASTLANE_CORE_SESSION_REGISTRY_H
