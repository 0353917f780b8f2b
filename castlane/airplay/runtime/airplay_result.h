// The result codes the AirPlay runtimes pass between their layers: the library's own
// zephcc_result_e numbers, named once here.
#ifndef CASTLANE_AIRPLAY_RUNTIME_AIRPLAY_RESULT_H
#define CASTLANE_AIRPLAY_RUNTIME_AIRPLAY_RESULT_H

#include <cstdint>

#include "zephcc/zephcc.h"

namespace zephcastlane::ios_airplay {

inline constexpr zephcc_result_e kResultOk = static_cast<zephcc_result_e>(0);
inline constexpr zephcc_result_e kResultInvalidArgument = static_cast<zephcc_result_e>(1);
inline constexpr zephcc_result_e kResultNotInitialized = static_cast<zephcc_result_e>(2);
inline constexpr zephcc_result_e kResultUnsupported = static_cast<zephcc_result_e>(3);
inline constexpr zephcc_result_e kResultTimeout = static_cast<zephcc_result_e>(4);
inline constexpr zephcc_result_e kResultIoError = static_cast<zephcc_result_e>(5);
inline constexpr zephcc_result_e kResultCanceled = static_cast<zephcc_result_e>(6);
inline constexpr zephcc_result_e kResultAlreadyExists = static_cast<zephcc_result_e>(7);
inline constexpr zephcc_result_e kResultNotFound = static_cast<zephcc_result_e>(8);
inline constexpr zephcc_result_e kResultBadState = static_cast<zephcc_result_e>(9);
inline constexpr zephcc_result_e kResultAccessDenied = static_cast<zephcc_result_e>(10);
inline constexpr zephcc_result_e kResultInternalError = static_cast<zephcc_result_e>(100);

// The platform code this build reports: 3 is the Linux desktop in the library's platform
// numbering (2 macOS); 0 and 4 would mean AirPlay receiving is unsupported.
inline constexpr std::uint32_t kAirPlayPlatformCode = 3;
inline constexpr std::uint32_t kAirPlayPlatformUnsupported = 4;

}  // namespace zephcastlane::ios_airplay

#endif  // CASTLANE_AIRPLAY_RUNTIME_AIRPLAY_RESULT_H
