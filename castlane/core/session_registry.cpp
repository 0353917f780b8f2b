#include "core/session_registry.h"

#include "core/session_state_machine.h"
#include "zephcc/zephcc.h"

namespace zephcc::core {

namespace {
constexpr const char kGeneratedSessionIdPrefix[] = "sdk-session-";
}  // namespace

std::string SessionRegistry::NextSessionId() {
  std::uint64_t taken;
  {
    std::lock_guard lock(id_mutex_);
    taken = next_id_++;
  }
  return kGeneratedSessionIdPrefix + std::to_string(taken);
}

zephcc_result_e SessionRegistry::Register(const SessionRegistration& request,
                                          SessionRegistration* out) {
  if (request.routeType == 0 || request.deviceId.empty()) return ZEPHCC_RESULT_INVALID_ARGUMENT;
  SessionRegistration registration;
  registration.sessionId = request.sessionId.empty() ? NextSessionId() : request.sessionId;
  registration.sessionKey = request.sessionKey;
  registration.deviceId = request.deviceId;
  registration.deviceKey = request.deviceKey;
  registration.routeKey = request.routeKey;
  registration.routeType = request.routeType;
  registration.state = kSessionStateRegistered;
  registration.detail = ZEPHCC_RESULT_OK;
  const zephcc_result_e result = table_.Insert(registration);
  if (result == ZEPHCC_RESULT_OK && out != nullptr) *out = registration;
  return result;
}

zephcc_result_e SessionRegistry::AdvanceState(const std::string& session_id, std::uint32_t state,
                                              std::uint32_t detail) {
  if (session_id.empty() || IsTerminalSessionState(state)) return ZEPHCC_RESULT_INVALID_ARGUMENT;
  return table_.Transition(session_id, state, detail);
}

zephcc_result_e SessionRegistry::EndState(const std::string& session_id, std::uint32_t state,
                                          std::uint32_t detail) {
  if (state != kSessionStatePhase7 && state != kSessionStateRunning &&
      !IsTerminalSessionState(state)) {
    return ZEPHCC_RESULT_BAD_STATE;
  }
  return table_.Transition(session_id, state, detail);
}

bool SessionRegistry::Lookup(const std::string& session_id, SessionRegistration* out) const {
  return table_.Lookup(session_id, out);
}

zephcc_result_e SessionRegistry::Cancel(const std::string& session_id_or_key) {
  return table_.Cancel(session_id_or_key);
}

zephcc_result_e SessionRegistry::Close(const std::string& session_id, std::uint32_t detail) {
  return table_.Close(session_id, detail);
}

std::uint64_t SessionRegistry::CloseAll() { return table_.CloseAll(); }

std::uint64_t SessionRegistry::CountActive() const { return table_.CountActive(); }

}  // namespace zephcc::core
