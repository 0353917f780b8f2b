#ifndef CASTLANE_CORE_RAW_COMMAND_CHANNEL_H
#define CASTLANE_CORE_RAW_COMMAND_CHANNEL_H

#include <atomic>
#include <cstdint>
#include <map>
#include <mutex>
#include <string>

#include "core/channel_records.h"

namespace zephcc::core {

// Opaque commands between host and phone, per session id: whether the session may carry
// commands now, the numbering of commands sent, and the events that report them. It moves
// no bytes itself. Results are zephcc_result_e numbers.
class RawCommandChannel {
 public:
  std::uint32_t Open(const std::string& session_id);
  std::uint32_t Close(const std::string& session_id);
  bool IsOpen(const std::string& session_id) const;

  // Accepts a command towards the phone and numbers it (1 for a session's first command;
  // the numbering continues across a close and reopen).
  std::uint32_t Submit(std::uint32_t route, const std::string& session_id,
                       const std::string& second_text, const ChannelRawCommand* command,
                       ChannelCommandReceipt* receipt);
  // Builds the command-result event for any receipt, open session or not.
  std::uint32_t MakeResultEvent(std::uint32_t route, const std::string& session_id,
                                const std::string& second_text,
                                const ChannelCommandReceipt* receipt, ChannelEvent* event);
  // Builds the received-command event for a command that came from the phone.
  std::uint32_t MakeReceivedEvent(std::uint32_t route, const std::string& session_id,
                                  const std::string& second_text,
                                  const ChannelRawCommand* command, ChannelEvent* event);

 private:
  enum EntryState : std::uint32_t { kNew = 0, kOpen = 1, kClosed = 2 };
  struct Entry {
    std::uint32_t state = kNew;
    std::uint64_t next_sequence = 1;
  };
  std::uint32_t CheckOpenLocked(const std::string& session_id) const;

  mutable std::mutex mutex_;
  std::map<std::string, Entry> sessions_;
  std::atomic<std::uint64_t> event_sequence_{1};
};

}  // namespace zephcc::core

#endif  // CASTLANE_CORE_RAW_COMMAND_CHANNEL_H
