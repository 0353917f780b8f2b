#include "dlna/dlna_event_record.h"

#include <array>

namespace zephcc::session::dlna {
namespace {

constexpr std::uint32_t kErrorPartSize = 48;
constexpr std::uint32_t kFactsSize = 144;

constexpr std::array<const char*, 11> kReasonTexts = {
    "ok",
    "dlna service start failed",
    "dlna renderer operation failed",
    "dlna current uri is empty",
    "dlna admission denied",
    "dlna peer canceled before start",
    "dlna peer closed active session",
    "dlna external policy disconnect",
    "dlna protocol cleanup failed",
    "dlna stale callback ignored",
    "dlna platform unsupported",
};

}  // namespace

const char* DlnaReasonText(std::uint32_t reason) {
  return reason < kReasonTexts.size() ? kReasonTexts[reason] : kReasonTexts[0];
}

zephcc_result_e DlnaReasonResult(std::uint32_t reason) {
  switch (reason) {
    case kReasonOk: return ZEPHCC_RESULT_OK;
    case kReasonAdmissionDenied: return ZEPHCC_RESULT_ACCESS_DENIED;
    case kReasonStaleCallbackIgnored: return ZEPHCC_RESULT_CANCELED;
    default: return ZEPHCC_RESULT_IO_ERROR;
  }
}

zephcc_event_t MakeDlnaEvent(std::uint32_t type, std::uint32_t kind, std::uint32_t reason) {
  zephcc_event_t event{};
  event.size = sizeof(zephcc_event_t);
  event.type = type;
  event.route = ZEPHCC_ROUTE_DLNA;
  event.error.size = kErrorPartSize;
  event.error.code = DlnaReasonResult(reason);
  event.error.message = DlnaReasonText(reason);
  event.dlna.size = kFactsSize;
  event.dlna.kind = kind;
  event.dlna.reason = reason;
  return event;
}

}  // namespace zephcc::session::dlna
