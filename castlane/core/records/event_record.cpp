#include "core/records/event_record.h"

#include <chrono>
#include <cstring>

#include "core/records/results.h"

namespace zephcc::core {

ResultRecord MakeResult(uint32_t code, uint32_t detail_code, uint32_t domain, uint32_t stage,
                        uint32_t category, uint8_t retryable, uint8_t terminal, uint8_t aux_flag,
                        const char* message, const char* detail) {
  ResultRecord result;
  result.code = code;
  result.detail_code = detail_code;
  result.domain = domain;
  result.stage = stage;
  result.category = category;
  result.retryable = retryable;
  result.terminal = terminal;
  result.aux_flag = aux_flag;
  result.message = message != nullptr ? message : ResultMessage(code);
  result.detail = detail != nullptr ? detail : "";
  return result;
}

zephcc_error_info_t ToErrorInfo(const ResultRecord& result) {
  zephcc_error_info_t info{};
  info.size = kErrorInfoSize;
  info.code = result.code;
  info.detail_code = result.detail_code;
  info.domain = result.domain;
  info.stage = result.stage;
  info.category = result.category;
  info.retryable = result.retryable;
  info.terminal = result.terminal;
  info.aux_flag = result.aux_flag;
  info.message = result.message.c_str();
  info.detail = TextOrNull(result.detail);
  return info;
}

zephcc_error_info_t OkErrorInfo() { return PlainErrorInfo(0); }

zephcc_error_info_t PlainErrorInfo(uint32_t code) {
  zephcc_error_info_t info{};
  info.size = kErrorInfoSize;
  info.code = code;
  info.message = ResultMessage(code);
  return info;
}

zephcc_event_t MakeEvent(uint64_t sequence, uint32_t type, uint32_t route, const char* session_key,
                         const char* peer_key, uint32_t previous_state, uint32_t state,
                         const zephcc_error_info_t* error) {
  zephcc_event_t event;
  std::memset(&event, 0, sizeof(event));
  event.size = kEventSize;
  event.type = type;
  event.route = route;
  event.session_key = session_key;
  event.peer_key = peer_key;
  event.sequence = sequence;
  event.timestamp_ms = SteadyNowMs();
  event.previous_state = previous_state;
  event.state = state;
  event.error = error != nullptr ? *error : OkErrorInfo();
  return event;
}

uint64_t SteadyNowMs() {
  const auto ns = std::chrono::duration_cast<std::chrono::nanoseconds>(
                      std::chrono::steady_clock::now().time_since_epoch())
                      .count();
  return static_cast<uint64_t>(ns) / 1000000U;
}

}  // namespace zephcc::core
