#include "core/rtmp_event_translation.h"

#include <cstring>
#include <limits>
#include <tuple>
#include <utility>

#include "core/records/event_record.h"

namespace zephcc::core {
namespace {

using zephcastlane::rtmp::RtmpSessionRuntimeEvent;

constexpr uint32_t kRtmpFactsSize = sizeof(zephcc_rtmp_event_facts_t);
constexpr uint32_t kRtmpPacketSize = sizeof(zephcc_rtmp_media_packet_t);
constexpr const char* kOperationCompleted = "RTMP operation completed";

uint32_t EventTypeOf(uint32_t kind) {
  switch (kind) {
    case 1: return ZEPHCC_EVENT_ERROR;
    case 5:
    case 6:
    case 8:
    case 9: return ZEPHCC_EVENT_STATE;
    case 7: return ZEPHCC_EVENT_MEDIA_PACKET;
    default: return ZEPHCC_EVENT_STARTED;  // 0, 2, 3, 4 (without failure), 10, above 10
  }
}

uint32_t FactKindOf(uint32_t kind) {
  static constexpr uint32_t kFactKinds[] = {1, 9, 5, 6, 7, 3, 4, 10, 0, 8, 2};
  return kind < 11 ? kFactKinds[kind] : 0;
}

// Progress step to (previous state, state) for kinds 5, 6 and 8.
std::pair<uint32_t, uint32_t> StatesOfStep(uint32_t step) {
  static constexpr std::pair<uint32_t, uint32_t> kStates[] = {
      {0, 3}, {3, 6}, {6, 7}, {7, 8}, {8, 9}, {9, 10}};
  return step <= 5 ? kStates[step] : std::pair<uint32_t, uint32_t>{11, 11};
}

uint32_t CloseReasonOf(uint32_t reason) {
  static constexpr uint32_t kReasons[] = {1, 2, 3, 4, 2, 5, 6, 7};
  return reason < 8 ? kReasons[reason] : 0;
}

uint32_t Clamp32(uint64_t value) {
  return value >= std::numeric_limits<uint32_t>::max() ? std::numeric_limits<uint32_t>::max()
                                                       : static_cast<uint32_t>(value);
}

uint32_t ResultOr(int32_t result, uint32_t fallback) {
  return result != 0 ? static_cast<uint32_t>(result) : fallback;
}

// The error table; returns whether the event carries a failure and fills it with its RTMP error.
bool ApplyErrorTable(const RtmpSessionRuntimeEvent& event, RtmpEventFailure* failure,
                     uint32_t* rtmp_error) {
  auto set = [&](uint32_t code, uint32_t stage, uint32_t category, uint8_t retryable,
                 uint8_t terminal, uint32_t error, const char* text) {
    failure->present = true;
    failure->code = code;
    failure->stage = stage;
    failure->category = category;
    failure->retryable = retryable;
    failure->terminal = terminal;
    failure->text = text;
    *rtmp_error = error;
    return true;
  };
  switch (event.kind) {
    case 1: {
      const uint32_t code = ResultOr(event.result, ZEPHCC_RESULT_INTERNAL_ERROR);
      switch (event.codeState) {
        case 2: return set(code, 3, 3, 0, 1, 4, "RTMP one-time code generation failed");
        case 3: return set(code, 2, 2, 0, 1, 13, "RTMP receive is unsupported on this platform");
        case 5: return set(code, 1, 2, 1, 1, 3, "RTMP listener did not report a valid bound port");
        default: return set(code, 1, 2, 1, 1, 2, "RTMP service start failed");
      }
    }
    case 3:
      if (event.codeState == 2) {
        return set(ZEPHCC_RESULT_INTERNAL_ERROR, 3, 3, 1, 0, 4, "RTMP one-time code rotation failed");
      }
      return false;
    case 4:
      switch (event.rejectReason) {
        case 0:
        case 1:
        case 2:
        case 4:
          return set(ZEPHCC_RESULT_ACCESS_DENIED, 3, 5, 0, 0, 6,
                     "RTMP publisher code or stream identity was rejected");
        case 5:
          return set(ZEPHCC_RESULT_BAD_STATE, 3, 6, 0, 0, 11, "RTMP admission is not available");
        default: return false;
      }
    case 9:
      if (event.closeReason == 6) {
        return set(ZEPHCC_RESULT_TIMEOUT, 5, 2, 0, 1, 10, "RTMP active close timed out");
      }
      if (event.closeReason == 5) {
        return set(ResultOr(event.result, ZEPHCC_RESULT_IO_ERROR), 5, 2, 0, 1, 9,
                   "RTMP active close request failed");
      }
      return false;
    default: return false;
  }
}

}  // namespace

bool RtmpEventNeedsSnapshot(const RtmpSessionRuntimeEvent& event) {
  return event.kind != 7 && event.kind != 9 && !event.sessionId.empty();
}

zephcc_event_t TranslateRtmpEvent(const RtmpSessionRuntimeEvent& event,
                                  const RtmpRuntimeView& view, RtmpEventFailure* failure) {
  RtmpEventFailure local_failure;
  if (failure == nullptr) failure = &local_failure;
  *failure = RtmpEventFailure{};

  const uint32_t kind = event.kind;
  uint32_t previous_state = 0;
  uint32_t state = 0;
  if (kind == 5 || kind == 6 || kind == 8) {
    std::tie(previous_state, state) = StatesOfStep(event.sessionState);
  } else if (kind == 9) {
    previous_state = StatesOfStep(event.sessionState).second;
    state = 10;
  }

  uint32_t rtmp_error = 0;
  const bool failed = ApplyErrorTable(event, failure, &rtmp_error);

  zephcc_error_info_t error{};
  error.size = kErrorInfoSize;
  error.domain = ZEPHCC_ROUTE_RTMP;
  if (failed) {
    error.code = failure->code;
    error.stage = failure->stage;
    error.category = failure->category;
    error.retryable = failure->retryable;
    error.terminal = failure->terminal;
    error.message = failure->text;
  } else {
    error.message = kOperationCompleted;
    if (kind == 4) {
      error.stage = 3;
      error.category = 5;
    }
  }

  uint32_t type = EventTypeOf(kind);
  if (kind == 4 && failed) type = ZEPHCC_EVENT_ERROR;

  zephcc_event_t out = MakeEvent(0, type, ZEPHCC_ROUTE_RTMP, TextOrNull(event.sessionId),
                                 TextOrNull(event.publishCode), previous_state, state, &error);
  out.timestamp_ms = 0;

  zephcc_rtmp_event_facts_t& facts = out.rtmp;
  facts.size = kRtmpFactsSize;
  facts.fact_kind = FactKindOf(kind);
  facts.code_state = kind == 10 ? 4 : (event.codeState <= 3 ? event.codeState + 1 : 0);
  facts.close_reason = kind == 9 ? CloseReasonOf(event.closeReason) : 0;
  facts.rtmp_error = rtmp_error;
  facts.service_generation = event.hostGeneration;
  facts.session_generation = event.sessionGeneration;
  facts.code_revision = event.codesIssued;
  facts.bound_port =
      kind == 0 && view.status.boundPort > 0 ? static_cast<uint32_t>(view.status.boundPort) : 0;
  facts.number_a = Clamp32(event.maxSessions);
  facts.number_b = Clamp32(event.activeSessions);
  const uint32_t host_state = view.status.state;
  facts.host_active = kind != 10 && host_state >= 1 && host_state <= 3 ? 1 : 0;
  if (kind == 5 || kind == 6 || kind == 7) {
    facts.session_open = 1;
  } else if (kind == 8) {
    facts.session_open = event.sessionState != 4 && event.sessionState != 5 ? 1 : 0;
  }
  if (kind == 9) {
    facts.session_flag = event.closeReason != 0 && event.closeReason != 7 ? 1 : 0;
  } else if (RtmpEventNeedsSnapshot(event)) {
    facts.session_flag = view.session_flag ? 1 : 0;
  }
  facts.ended = kind == 1 || kind == 9 ? 1 : 0;
  facts.schema = "rtmp";
  facts.application = "live";
  facts.code_text = TextOrNull(event.currentCode);
  facts.peer_text = TextOrNull(event.publishCode);
  facts.extra_text = TextOrNull(event.mediaKey);
  if (kind == 7) {
    const zephcastlane::rtmp::RtmpMediaServerPacket& packet = event.packet;
    zephcc_rtmp_media_packet_t& media = facts.packet;
    media.size = kRtmpPacketSize;
    media.is_audio = packet.mediaKind == 1 ? 1 : 0;
    media.codec = packet.codec >= 0 && packet.codec < 12 ? static_cast<uint32_t>(packet.codec) : 0;
    media.payload_text = TextOrNull(packet.codecName);
    media.data = packet.data.empty() ? nullptr : packet.data.data();
    media.data_size = packet.data.size();
    media.number1 = packet.prefixSize;
    media.number2 = packet.dts;
    media.number3 = packet.pts;
    media.last_number = packet.flags;
  }
  return out;
}

}  // namespace zephcc::core
