#include "core/channel_event_builder.h"

#include <chrono>
#include <cstring>

namespace zephcc::core {

namespace {

constexpr std::uint32_t kEventSize = sizeof(ChannelEvent);
constexpr std::uint32_t kErrorInfoSize = sizeof(ChannelErrorInfo);
constexpr std::uint32_t kChannelEventState = 7;
constexpr std::size_t kMediaFactsOffset = 136;
constexpr const char kOkText[] = "ok";

std::uint64_t SteadyNowMs() {
  return static_cast<std::uint64_t>(std::chrono::duration_cast<std::chrono::milliseconds>(
                                        std::chrono::steady_clock::now().time_since_epoch())
                                        .count());
}

}  // namespace

void BeginChannelEvent(ChannelEvent* event, std::uint32_t type, std::uint32_t route,
                       const std::string& session_id, const std::string& second_text,
                       std::atomic<std::uint64_t>& sequence_counter) {
  std::memset(event, 0, sizeof(*event));
  event->size = kEventSize;
  event->type = type;
  event->route = route;
  event->session_key = session_id.c_str();
  event->peer_key = second_text.empty() ? nullptr : second_text.c_str();
  event->sequence = sequence_counter.fetch_add(1);
  event->timestamp_ms = SteadyNowMs();
  event->previous_state = kChannelEventState;
  event->state = kChannelEventState;
  event->error.size = kErrorInfoSize;
  event->error.message = kOkText;
}

void WriteMediaFacts(ChannelEvent* event, const ChannelMediaFacts& facts) {
  std::memcpy(reinterpret_cast<std::uint8_t*>(event) + kMediaFactsOffset, &facts, sizeof(facts));
}

const char* ChannelResultText(std::uint32_t code) {
  switch (code) {
    case 0: return "ok";
    case 1: return "invalid argument";
    case 2: return "not initialized";
    case 3: return "unsupported";
    case 4: return "timeout";
    case 5: return "io error";
    case 6: return "canceled";
    case 7: return "already exists";
    case 8: return "not found";
    case 9: return "bad state";
    case 10: return "access denied";
    case 100: return "internal error";
    default: return "unknown result";
  }
}

}  // namespace zephcc::core
