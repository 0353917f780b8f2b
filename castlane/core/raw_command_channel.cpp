#include "core/raw_command_channel.h"

#include <algorithm>
#include <cstring>

#include "core/channel_event_builder.h"
#include "platform/result_codes.h"

namespace zephcc::core {

using namespace zephcc::platform;  // result codes

namespace {

constexpr const char kAcceptedText[] = "accepted";

bool CommandValid(const ChannelRawCommand* command) {
  return command != nullptr && command->size >= kRawCommandMinSize && command->data != nullptr &&
         command->length != 0;
}

}  // namespace

std::uint32_t RawCommandChannel::Open(const std::string& session_id) {
  if (session_id.empty()) return kResultInvalidArgument;
  std::lock_guard lock(mutex_);
  sessions_[session_id].state = kOpen;
  return kResultOk;
}

std::uint32_t RawCommandChannel::Close(const std::string& session_id) {
  if (session_id.empty()) return kResultInvalidArgument;
  std::lock_guard lock(mutex_);
  sessions_[session_id].state = kClosed;
  return kResultOk;
}

bool RawCommandChannel::IsOpen(const std::string& session_id) const {
  std::lock_guard lock(mutex_);
  return CheckOpenLocked(session_id) == kResultOk;
}

std::uint32_t RawCommandChannel::CheckOpenLocked(const std::string& session_id) const {
  if (session_id.empty()) return kResultInvalidArgument;
  const auto found = sessions_.find(session_id);
  if (found == sessions_.end() || found->second.state != kOpen) return kResultBadState;
  return kResultOk;
}

std::uint32_t RawCommandChannel::Submit(std::uint32_t /*route*/, const std::string& session_id,
                                        const std::string& /*second_text*/,
                                        const ChannelRawCommand* command,
                                        ChannelCommandReceipt* receipt) {
  if (receipt == nullptr || !CommandValid(command)) return kResultInvalidArgument;
  std::lock_guard lock(mutex_);
  const std::uint32_t open = CheckOpenLocked(session_id);
  if (open != kResultOk) return open;
  std::memset(receipt, 0, sizeof(*receipt));
  receipt->size = kCommandReceiptSize;
  receipt->sequence = sessions_[session_id].next_sequence++;
  receipt->command_kind = command->command_kind;
  receipt->message = kAcceptedText;
  return kResultOk;
}

std::uint32_t RawCommandChannel::MakeResultEvent(std::uint32_t route,
                                                 const std::string& session_id,
                                                 const std::string& second_text,
                                                 const ChannelCommandReceipt* receipt,
                                                 ChannelEvent* event) {
  if (event == nullptr || session_id.empty() || receipt == nullptr ||
      receipt->size < kCommandReceiptSize) {
    return kResultInvalidArgument;
  }
  BeginChannelEvent(event, kEventTypeCommandResult, route, session_id, second_text,
                    event_sequence_);
  event->error.code = receipt->result;
  event->error.detail_code = receipt->detail_code;
  event->error.message =
      receipt->message != nullptr ? receipt->message : ChannelResultText(receipt->result);
  std::memcpy(reinterpret_cast<std::uint8_t*>(event) + kEventCommandReceiptOffset, receipt,
              kCommandReceiptSize);
  return kResultOk;
}

std::uint32_t RawCommandChannel::MakeReceivedEvent(std::uint32_t route,
                                                   const std::string& session_id,
                                                   const std::string& second_text,
                                                   const ChannelRawCommand* command,
                                                   ChannelEvent* event) {
  if (event == nullptr || session_id.empty() || !CommandValid(command)) {
    return kResultInvalidArgument;
  }
  std::lock_guard lock(mutex_);
  const std::uint32_t open = CheckOpenLocked(session_id);
  if (open != kResultOk) return open;
  BeginChannelEvent(event, kEventTypeReceivedCommand, route, session_id, second_text,
                    event_sequence_);
  // A record shorter than the full layout contributes only its own bytes.
  const std::size_t copied = std::min<std::size_t>(command->size, kRawCommandSize);
  std::memcpy(reinterpret_cast<std::uint8_t*>(event) + kEventReceivedCommandOffset, command,
              copied);
  return kResultOk;
}

}  // namespace zephcc::core
