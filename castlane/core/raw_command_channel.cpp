#include "core/raw_command_channel.h"

#include <algorithm>
#include <cstring>

#include "core/records/event_record.h"
#include "core/records/results.h"

namespace zephcc::core {

namespace {

constexpr std::uint32_t kRawCommandMinSize = 48;
constexpr std::uint32_t kCommandReceiptSize = sizeof(zephcc_command_receipt_t);
constexpr std::uint32_t kChannelEventState = 7;
constexpr const char kAcceptedText[] = "accepted";

bool CommandValid(const zephcc_raw_command_t* command) {
  return command != nullptr && command->size >= kRawCommandMinSize && command->data != nullptr &&
         command->length != 0;
}

}  // namespace

zephcc_result_e RawCommandChannel::Open(const std::string& session_id) {
  if (session_id.empty()) return ZEPHCC_RESULT_INVALID_ARGUMENT;
  std::lock_guard lock(mutex_);
  sessions_[session_id].state = kOpen;
  return ZEPHCC_RESULT_OK;
}

zephcc_result_e RawCommandChannel::Close(const std::string& session_id) {
  if (session_id.empty()) return ZEPHCC_RESULT_INVALID_ARGUMENT;
  std::lock_guard lock(mutex_);
  sessions_[session_id].state = kClosed;
  return ZEPHCC_RESULT_OK;
}

bool RawCommandChannel::IsOpen(const std::string& session_id) const {
  std::lock_guard lock(mutex_);
  const auto found = sessions_.find(session_id);
  return found != sessions_.end() && found->second.state == kOpen;
}

RawCommandChannel::Entry* RawCommandChannel::OpenEntryLocked(const std::string& session_id) {
  const auto found = sessions_.find(session_id);
  if (found == sessions_.end() || found->second.state != kOpen) return nullptr;
  return &found->second;
}

zephcc_result_e RawCommandChannel::Submit(std::uint32_t /*route*/, const std::string& session_id,
                                          const std::string& /*second_text*/,
                                          const zephcc_raw_command_t* command,
                                          zephcc_command_receipt_t* receipt) {
  if (receipt == nullptr || !CommandValid(command)) return ZEPHCC_RESULT_INVALID_ARGUMENT;
  std::lock_guard lock(mutex_);
  if (session_id.empty()) return ZEPHCC_RESULT_INVALID_ARGUMENT;
  Entry* entry = OpenEntryLocked(session_id);
  if (entry == nullptr) return ZEPHCC_RESULT_BAD_STATE;
  *receipt = zephcc_command_receipt_t{};
  receipt->size = kCommandReceiptSize;
  receipt->sequence = entry->next_sequence++;
  receipt->command_kind = command->command_kind;
  receipt->result = ZEPHCC_RESULT_OK;
  receipt->message = kAcceptedText;
  return ZEPHCC_RESULT_OK;
}

zephcc_result_e RawCommandChannel::MakeResultEvent(std::uint32_t route,
                                                   const std::string& session_id,
                                                   const std::string& second_text,
                                                   const zephcc_command_receipt_t* receipt,
                                                   zephcc_event_t* event) {
  if (event == nullptr || session_id.empty() || receipt == nullptr ||
      receipt->size < kCommandReceiptSize) {
    return ZEPHCC_RESULT_INVALID_ARGUMENT;
  }
  const zephcc_error_info_t error = PlainErrorInfo(receipt->result);
  *event = MakeEvent(NextSequence(event_sequence_), ZEPHCC_EVENT_COMMAND_RESULT, route,
                     session_id.c_str(), TextOrNull(second_text), kChannelEventState,
                     kChannelEventState, &error);
  event->error.detail_code = receipt->detail_code;
  if (receipt->message != nullptr) event->error.message = receipt->message;
  std::memcpy(&event->receipt, receipt, kCommandReceiptSize);
  return ZEPHCC_RESULT_OK;
}

zephcc_result_e RawCommandChannel::MakeReceivedEvent(std::uint32_t route,
                                                     const std::string& session_id,
                                                     const std::string& second_text,
                                                     const zephcc_raw_command_t* command,
                                                     zephcc_event_t* event) {
  if (event == nullptr || session_id.empty() || !CommandValid(command)) {
    return ZEPHCC_RESULT_INVALID_ARGUMENT;
  }
  std::lock_guard lock(mutex_);
  if (OpenEntryLocked(session_id) == nullptr) return ZEPHCC_RESULT_BAD_STATE;
  *event = MakeEvent(NextSequence(event_sequence_), ZEPHCC_EVENT_COMMAND_RECEIVED, route,
                     session_id.c_str(), TextOrNull(second_text), kChannelEventState,
                     kChannelEventState, nullptr);
  // A record shorter than the full layout contributes only its own bytes.
  const std::size_t copied = std::min<std::size_t>(command->size, sizeof(zephcc_raw_command_t));
  std::memcpy(&event->command, command, copied);
  return ZEPHCC_RESULT_OK;
}

}  // namespace zephcc::core
