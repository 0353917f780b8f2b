#include "core/session_table.h"

#include "base/string_util.h"
#include "core/session_state_machine.h"
#include "zephcc/zephcc.h"

namespace zephcc::core {

namespace {
constexpr std::uint32_t kCancelDetail = ZEPHCC_RESULT_CANCELED;
}  // namespace

SessionTable::SessionTable() : forgotten_ids_(kForgottenIdsCapacity) {}

zephcc_result_e SessionTable::Insert(const SessionRegistration& registration) {
  if (registration.sessionId.empty()) return ZEPHCC_RESULT_INVALID_ARGUMENT;
  base::MutexLock lock(mutex_);
  // An id the route's clean-up alone remembers as ended was never registered here: it may
  // register, and then only the ended keys keep it from running or ending.
  if (sessions_.count(registration.sessionId) != 0 ||
      forgotten_ids_.Contains(registration.sessionId)) {
    return ZEPHCC_RESULT_ALREADY_EXISTS;
  }
  if (!registration.routeKey.empty() && IsRouteKeyActiveLocked(registration.routeKey)) {
    return ZEPHCC_RESULT_ALREADY_EXISTS;
  }
  sessions_[registration.sessionId] = registration;
  if (!registration.sessionKey.empty()) {
    by_session_key_[base::toLowerASCII(registration.sessionKey)] = registration.sessionId;
  }
  if (!registration.routeKey.empty() && !IsTerminalSessionState(registration.state)) {
    by_route_key_[base::toLowerASCII(registration.routeKey)] = registration.sessionId;
  }
  return ZEPHCC_RESULT_OK;
}

zephcc_result_e SessionTable::Transition(const std::string& session_id, std::uint32_t state,
                                         std::uint32_t detail) {
  base::MutexLock lock(mutex_);
  const auto found = sessions_.find(session_id);
  if (found == sessions_.end()) return ZEPHCC_RESULT_NOT_FOUND;
  SessionRegistration& registration = found->second;
  if (ended_keys_.ContainsForState(session_id.c_str(), registration.sessionKey.c_str(), state)) {
    return ZEPHCC_RESULT_CANCELED;
  }
  if (!IsAllowedSessionStateTransition(registration.state, state)) return ZEPHCC_RESULT_BAD_STATE;
  if (IsTerminalSessionState(state)) {
    EndLocked(registration, state, detail);
    ForgetOldEndedLocked();
  } else {
    registration.state = state;
    registration.detail = detail;
  }
  return ZEPHCC_RESULT_OK;
}

bool SessionTable::Lookup(const std::string& session_id, SessionRegistration* out) const {
  if (out == nullptr) return false;
  base::MutexLock lock(mutex_);
  const auto found = sessions_.find(session_id);
  if (found == sessions_.end()) return false;
  *out = found->second;
  return true;
}

bool SessionTable::LookupBySessionKey(const std::string& session_key,
                                      SessionRegistration* out) const {
  if (out == nullptr) return false;
  base::MutexLock lock(mutex_);
  const auto indexed = by_session_key_.find(base::toLowerASCII(session_key));
  if (indexed == by_session_key_.end()) return false;
  const auto found = sessions_.find(indexed->second);
  if (found == sessions_.end()) return false;
  *out = found->second;
  return true;
}

bool SessionTable::IsRouteKeyActive(const std::string& route_key) const {
  base::MutexLock lock(mutex_);
  return IsRouteKeyActiveLocked(route_key);
}

bool SessionTable::IsRouteKeyActiveLocked(const std::string& route_key) const {
  const auto indexed = by_route_key_.find(base::toLowerASCII(route_key));
  if (indexed == by_route_key_.end()) return false;
  const auto found = sessions_.find(indexed->second);
  return found != sessions_.end() && !IsTerminalSessionState(found->second.state);
}

bool SessionTable::WasEnded(const std::string& session_id, const std::string& session_key) const {
  base::MutexLock lock(mutex_);
  return ended_keys_.ContainsForState(session_id.c_str(), session_key.c_str(),
                                      kSessionStateRunning);
}

zephcc_result_e SessionTable::Cancel(const std::string& session_id_or_key) {
  base::MutexLock lock(mutex_);
  auto found = sessions_.find(session_id_or_key);
  if (found == sessions_.end()) {
    const auto indexed = by_session_key_.find(base::toLowerASCII(session_id_or_key));
    if (indexed != by_session_key_.end()) found = sessions_.find(indexed->second);
  }
  if (found == sessions_.end()) return ZEPHCC_RESULT_NOT_FOUND;
  if (IsTerminalSessionState(found->second.state)) return ZEPHCC_RESULT_ALREADY_EXISTS;
  EndLocked(found->second, kSessionStateCancelled, kCancelDetail);
  ForgetOldEndedLocked();
  return ZEPHCC_RESULT_OK;
}

zephcc_result_e SessionTable::Close(const std::string& session_id, std::uint32_t detail) {
  base::MutexLock lock(mutex_);
  const auto found = sessions_.find(session_id);
  if (found == sessions_.end()) return ZEPHCC_RESULT_NOT_FOUND;
  if (IsTerminalSessionState(found->second.state)) return ZEPHCC_RESULT_ALREADY_EXISTS;
  EndLocked(found->second, kSessionStateClosed, detail);
  ForgetOldEndedLocked();
  return ZEPHCC_RESULT_OK;
}

std::uint64_t SessionTable::CloseAll() {
  base::MutexLock lock(mutex_);
  std::uint64_t closed = 0;
  for (auto& [id, registration] : sessions_) {
    if (IsTerminalSessionState(registration.state)) continue;
    EndLocked(registration, kSessionStateClosed, kCancelDetail);
    ++closed;
  }
  ForgetOldEndedLocked();
  return closed;
}

std::uint64_t SessionTable::CountActive() const {
  base::MutexLock lock(mutex_);
  std::uint64_t active = 0;
  for (const auto& [id, registration] : sessions_) {
    if (!IsTerminalSessionState(registration.state)) ++active;
  }
  return active;
}

std::size_t SessionTable::CountRegistrations() const {
  base::MutexLock lock(mutex_);
  return sessions_.size();
}

void SessionTable::EndLocked(SessionRegistration& registration, std::uint32_t state,
                             std::uint32_t detail) {
  registration.state = state;
  registration.detail = detail;
  ended_keys_.Add(registration.sessionId.c_str(), registration.sessionKey.c_str());
  // Dropped by key, whichever session the entry names now.
  by_session_key_.erase(base::toLowerASCII(registration.sessionKey));
  by_route_key_.erase(base::toLowerASCII(registration.routeKey));
  ended_order_.push_back(registration.sessionId);
}

void SessionTable::ForgetOldEndedLocked() {
  while (ended_order_.size() > kEndedRegistrationsCapacity) {
    const auto found = sessions_.find(ended_order_.front());
    if (found != sessions_.end() && IsTerminalSessionState(found->second.state)) {
      forgotten_ids_.Insert(found->first);
      sessions_.erase(found);
    }
    ended_order_.pop_front();
  }
}

}  // namespace zephcc::core
