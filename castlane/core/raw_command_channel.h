#ifndef CASTLANE_CORE_RAW_COMMAND_CHANNEL_H
#define CASTLANE_CORE_RAW_COMMAND_CHANNEL_H

#include <atomic>
#include <cstdint>
#include <map>
#include <mutex>
#include <string>

#include "zephcc/zephcc.h"

namespace zephcc::core {

// Opaque commands between host and phone, per session id: whether the session may carry
// commands now, the numbering of commands sent, and the events that report them. It moves
// no bytes itself. Events point at `session_id` and `second_text`, so both must outlive
// the event's delivery.
class RawCommandChannel {
 public:
  zephcc_result_e Open(const std::string& session_id);
  zephcc_result_e Close(const std::string& session_id);
  bool IsOpen(const std::string& session_id) const;

  // Accepts a command towards the phone and numbers it (1 for a session's first command;
  // the numbering continues across a close and reopen).
  zephcc_result_e Submit(std::uint32_t route, const std::string& session_id,
                         const std::string& second_text, const zephcc_raw_command_t* command,
                         zephcc_command_receipt_t* receipt);
  // Builds the command-result event for any receipt, open session or not.
  zephcc_result_e MakeResultEvent(std::uint32_t route, const std::string& session_id,
                                  const std::string& second_text,
                                  const zephcc_command_receipt_t* receipt, zephcc_event_t* event);
  // Builds the received-command event for a command that came from the phone.
  zephcc_result_e MakeReceivedEvent(std::uint32_t route, const std::string& session_id,
                                    const std::string& second_text,
                                    const zephcc_raw_command_t* command, zephcc_event_t* event);

 private:
  enum EntryState : std::uint32_t { kNew = 0, kOpen = 1, kClosed = 2 };
  struct Entry {
    std::uint32_t state = kNew;
    std::uint64_t next_sequence = 1;
  };
  // The open session's entry, or null.
  Entry* OpenEntryLocked(const std::string& session_id);

  mutable std::mutex mutex_;
  std::map<std::string, Entry> sessions_;
  std::atomic<std::uint64_t> event_sequence_{1};
};

}  // namespace zephcc::core

#endif  // CASTLANE_CORE_RAW_COMMAND_CHANNEL_H
