#ifndef CASTLANE_CORE_RECORDS_EVENT_RECORD_H
#define CASTLANE_CORE_RECORDS_EVENT_RECORD_H

#include <atomic>
#include <cstdint>
#include <string>

#include "zephcc/zephcc.h"

// The event record helpers and the internal result record.
namespace zephcc::core {

inline constexpr uint32_t kEventSize = sizeof(zephcc_event_t);
inline constexpr uint32_t kErrorInfoSize = sizeof(zephcc_error_info_t);

// Internal result record: how every route describes an outcome before it becomes a last error
// or the result part of an event.
struct ResultRecord {
  uint32_t code = 0;
  uint32_t detail_code = 0;
  uint32_t domain = 0;
  uint32_t stage = 0;
  uint32_t category = 0;
  uint8_t retryable = 0;
  uint8_t terminal = 0;
  uint8_t aux_flag = 0;
  std::string message;
  std::string detail;
};

// A null message becomes the fixed text of code, a null detail an empty text.
ResultRecord MakeResult(uint32_t code, uint32_t detail_code, uint32_t domain, uint32_t stage,
                        uint32_t category, uint8_t retryable, uint8_t terminal, uint8_t aux_flag,
                        const char* message, const char* detail);

// Field-by-field copy; message points at the record's message text, detail at its detail text or
// null when that is empty. The pointers live as long as the record.
zephcc_error_info_t ToErrorInfo(const ResultRecord& result);

// The "ok" result part: size 48, code 0, message "ok", everything else 0.
zephcc_error_info_t OkErrorInfo();

// Result part with code, the fixed text of code and everything else 0.
zephcc_error_info_t PlainErrorInfo(uint32_t code);

// A zero-filled 1336-byte event; timestamp_ms is SteadyNowMs(); a null error gives OkErrorInfo().
zephcc_event_t MakeEvent(uint64_t sequence, uint32_t type, uint32_t route, const char* session_key,
                         const char* peer_key, uint32_t previous_state, uint32_t state,
                         const zephcc_error_info_t* error);

// Atomic fetch-and-add of 1; returns the value before the addition.
inline uint64_t NextSequence(std::atomic<uint64_t>& counter) {
  return counter.fetch_add(1, std::memory_order_relaxed);
}

// The monotonic clock in milliseconds (nanoseconds / 1 000 000, truncated).
uint64_t SteadyNowMs();

// States 10 closed, 11 failed and 12 cancelled end a session.
inline bool IsTerminalState(uint32_t state) { return state >= 10 && state <= 12; }

// Null for an empty text.
inline const char* TextOrNull(const std::string& text) {
  return text.empty() ? nullptr : text.c_str();
}

}  // namespace zephcc::core

#endif  // CASTLANE_CORE_RECORDS_EVENT_RECORD_H
