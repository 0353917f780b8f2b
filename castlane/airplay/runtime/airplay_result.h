// The result codes the AirPlay runtimes pass between their layers (the library's own
// zephcc_result_e), and the platform code the AirPlay capability record reports.
#ifndef CASTLANE_AIRPLAY_RUNTIME_AIRPLAY_RESULT_H
#define CASTLANE_AIRPLAY_RUNTIME_AIRPLAY_RESULT_H

#include <cstdint>

#include "zephcc/zephcc.h"

namespace zephcastlane::ios_airplay {

inline constexpr zephcc_result_e kResultOk = ZEPHCC_RESULT_OK;
inline constexpr zephcc_result_e kResultInvalidArgument = ZEPHCC_RESULT_INVALID_ARGUMENT;
inline constexpr zephcc_result_e kResultNotInitialized = ZEPHCC_RESULT_NOT_INITIALIZED;
inline constexpr zephcc_result_e kResultUnsupported = ZEPHCC_RESULT_UNSUPPORTED;
inline constexpr zephcc_result_e kResultTimeout = ZEPHCC_RESULT_TIMEOUT;
inline constexpr zephcc_result_e kResultIoError = ZEPHCC_RESULT_IO_ERROR;
inline constexpr zephcc_result_e kResultCanceled = ZEPHCC_RESULT_CANCELED;
inline constexpr zephcc_result_e kResultAlreadyExists = ZEPHCC_RESULT_ALREADY_EXISTS;
inline constexpr zephcc_result_e kResultNotFound = ZEPHCC_RESULT_NOT_FOUND;
inline constexpr zephcc_result_e kResultBadState = ZEPHCC_RESULT_BAD_STATE;
inline constexpr zephcc_result_e kResultAccessDenied = ZEPHCC_RESULT_ACCESS_DENIED;
inline constexpr zephcc_result_e kResultInternalError = ZEPHCC_RESULT_INTERNAL_ERROR;

// The platform code this build reports: 3 is the Linux desktop in the library's platform
// numbering (2 macOS); 0 and 4 would mean AirPlay receiving is unsupported.
inline constexpr std::uint32_t kAirPlayPlatformCode = 3;
inline constexpr std::uint32_t kAirPlayPlatformUnsupported = 4;

}  // namespace zephcastlane::ios_airplay

#endif  // CASTLANE_AIRPLAY_RUNTIME_AIRPLAY_RESULT_H
