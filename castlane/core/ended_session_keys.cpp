#include "core/ended_session_keys.h"

#include "base/string_util.h"
#include "core/session_state_machine.h"

namespace zephcc::core {

EndedSessionKeys::EndedSessionKeys()
    : session_ids_(kEndedKeysCapacity), session_keys_(kEndedKeysCapacity) {}

void EndedSessionKeys::Add(const char* session_id, const char* session_key) {
  std::lock_guard lock(mutex_);
  if (session_id != nullptr && *session_id != '\0') session_ids_.Insert(session_id);
  if (session_key != nullptr && *session_key != '\0')
    session_keys_.Insert(base::toLowerASCII(session_key));
}

bool EndedSessionKeys::ContainsForState(const char* session_id, const char* session_key,
                                        std::uint32_t target_state) const {
  if (target_state != kSessionStateRunning && !IsTerminalSessionState(target_state)) return false;
  std::lock_guard lock(mutex_);
  if (session_id != nullptr && session_ids_.Contains(session_id)) return true;
  return session_key != nullptr && session_keys_.Contains(base::toLowerASCII(session_key));
}

void EndedSessionKeys::RemoveSessionId(const char* session_id) {
  if (session_id == nullptr) return;
  std::lock_guard lock(mutex_);
  session_ids_.Erase(session_id);
}

}  // namespace zephcc::core
