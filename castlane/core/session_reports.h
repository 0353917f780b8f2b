#ifndef CASTLANE_CORE_SESSION_REPORTS_H
#define CASTLANE_CORE_SESSION_REPORTS_H

#include <array>
#include <cstdint>
#include <optional>
#include <string>

#include "core/records/event_record.h"
#include "core/route_identity_facts.h"
#include "zephcc/zephcc.h"

// Helpers for the events a session builds from its routes' results.
namespace zephcc::core {

// The error part of a report: the route's own error when it has one, else the result code, the
// route's detail code, the session's route type and the code's fixed text. Pointers in the part
// point into `route_error`, which must outlive the event's delivery.
zephcc_error_info_t ReportErrorInfo(const std::optional<ResultRecord>& route_error, uint32_t code,
                                    uint32_t detail_code, uint32_t route);

// Route identity texts: `first`, then the route's further texts; the fifth and sixth fall back to
// `first` when the route has none.
RouteIdentityTexts RouteIdentityFromResult(const std::string& first,
                                           const std::array<std::string, 7>& further);

// Whether a session state ends the questions filed for it: 6 to 8 and the terminal states.
bool StateEndsPendingQuestions(uint32_t state);

// A copy of `event` with type 4, for a failure that the host also sees as an error.
zephcc_event_t ErrorCopy(const zephcc_event_t& event);

}  // namespace zephcc::core

#endif  // CASTLANE_CORE_SESSION_REPORTS_H
