#ifndef CASTLANE_PLATFORM_RESULT_CODES_H
#define CASTLANE_PLATFORM_RESULT_CODES_H

#include <cstdint>

namespace zephcc::platform {

// The library's result numbers (the values of zephcc_result_e). The platform layer sits
// below the exported interface, so it names the few it reports here; callers above it
// compare them with the public enumeration directly.
enum ResultCode : std::uint32_t {
  kResultOk = 0,
  kResultInvalidArgument = 1,
  kResultNotInitialized = 2,
  kResultUnsupported = 3,
  kResultTimeout = 4,
  kResultIoError = 5,
  kResultCanceled = 6,
  kResultAlreadyExists = 7,
  kResultNotFound = 8,
  kResultBadState = 9,
  kResultAccessDenied = 10,
  kResultInternalError = 100,
};

}  // namespace zephcc::platform

#endif  // CASTLANE_PLATFORM_RESULT_CODES_H
