#include "core/session_reports.h"

#include "core/records/results.h"

namespace zephcc::core {

zephcc_error_info_t ReportErrorInfo(const std::optional<ResultRecord>& route_error, uint32_t code,
                                    uint32_t detail_code, uint32_t route) {
  if (route_error) return ToErrorInfo(*route_error);
  zephcc_error_info_t error = PlainErrorInfo(code);
  error.detail_code = detail_code;
  error.domain = route;
  return error;
}

RouteIdentityTexts RouteIdentityFromResult(const std::string& first,
                                           const std::array<std::string, 7>& further) {
  RouteIdentityTexts texts{};
  texts[0] = TextOrNull(first);
  for (std::size_t i = 0; i < further.size(); ++i) texts[i + 1] = TextOrNull(further[i]);
  for (std::size_t slot : {std::size_t{4}, std::size_t{5}}) {
    if (texts[slot] == nullptr) texts[slot] = texts[0];
  }
  return texts;
}

bool StateEndsPendingQuestions(uint32_t state) {
  switch (state) {
    case 6:
    case 7:
    case 8:
    case 10:
    case 11:
    case 12: return true;
    default: return false;
  }
}

zephcc_event_t ErrorCopy(const zephcc_event_t& event) {
  zephcc_event_t copy = event;
  copy.type = ZEPHCC_EVENT_ERROR;
  return copy;
}

}  // namespace zephcc::core
