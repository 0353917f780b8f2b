// Where the AirPlay events' fields lie in the 1336-byte zephcc_event_t, written down from the
// record's documented offsets rather than taken from the header, so the tests check the binary
// layout a host reads and not just the field names.
#ifndef CASTLANE_TESTS_AIRPLAY_RUNTIME_AIRPLAY_EVENT_LAYOUT_H
#define CASTLANE_TESTS_AIRPLAY_RUNTIME_AIRPLAY_EVENT_LAYOUT_H

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <type_traits>

#include "zephcc/zephcc.h"

namespace zephcastlane::ios_airplay::event_layout {

inline constexpr std::uint32_t kEventSize = 1336;
static_assert(sizeof(zephcc_event_t) == kEventSize);

// Header.
inline constexpr std::size_t kSize = 0;
inline constexpr std::size_t kType = 4;
inline constexpr std::size_t kRoute = 8;
inline constexpr std::size_t kSessionKey = 16;
inline constexpr std::size_t kPeerKey = 24;
inline constexpr std::size_t kSequence = 64;
inline constexpr std::size_t kTimestampMs = 72;
inline constexpr std::size_t kPreviousState = 80;
inline constexpr std::size_t kState = 84;

// Embedded zephcc_error_info_t.
inline constexpr std::size_t kError = 88;
inline constexpr std::size_t kErrorSize = kError + 0;
inline constexpr std::size_t kErrorCode = kError + 4;
inline constexpr std::size_t kErrorDetailCode = kError + 8;
inline constexpr std::size_t kErrorDomain = kError + 12;
inline constexpr std::size_t kErrorStage = kError + 16;
inline constexpr std::size_t kErrorCategory = kError + 20;
inline constexpr std::size_t kErrorRetryable = kError + 24;
inline constexpr std::size_t kErrorTerminal = kError + 25;
inline constexpr std::size_t kErrorAuxFlag = kError + 26;
inline constexpr std::size_t kErrorMessage = kError + 32;
inline constexpr std::size_t kErrorDetail = kError + 40;
inline constexpr std::uint32_t kErrorInfoSize = 48;

// Media part.
inline constexpr std::size_t kMediaKind = 136;
inline constexpr std::size_t kMediaData = 144;
inline constexpr std::size_t kMediaLength = 152;
inline constexpr std::size_t kMediaTimestampMs = 168;
inline constexpr std::size_t kMediaFirst = 176;
inline constexpr std::size_t kMediaFormat = 188;

// Route identity facts.
inline constexpr std::size_t kIdentitySize = 304;
inline constexpr std::size_t kIdentityKind = 308;
inline constexpr std::size_t kIdentityText0 = 312;
inline constexpr std::size_t kIdentityText1 = 320;
inline constexpr std::size_t kIdentityText6 = 360;
inline constexpr std::uint32_t kIdentityFactsSize = 224;
inline constexpr std::uint32_t kIdentityFactsKind = 1;

// Stop facts.
inline constexpr std::size_t kStopSize = 656;
inline constexpr std::size_t kStopFieldMask = 660;
inline constexpr std::size_t kStopReason = 704;
inline constexpr std::uint32_t kStopFactsSize = 68;
inline constexpr std::uint32_t kStopFieldMaskValue = 306;
inline constexpr std::size_t kStopFlagBytes[] = {664, 667, 674, 696, 697, 698, 699, 700, 701};

// AirPlay facts (zephcc_ios_airplay_event_facts_t).
inline constexpr std::size_t kAirPlaySize = 824;
inline constexpr std::size_t kAirPlayEventKind = 832;
inline constexpr std::size_t kAirPlayConnectionId = 840;
inline constexpr std::size_t kAirPlayModel = 848;
inline constexpr std::size_t kAirPlayName = 856;
inline constexpr std::size_t kAirPlayNtpTimeLocal = 864;
inline constexpr std::size_t kAirPlayNtpTimeRemote = 872;
inline constexpr std::size_t kAirPlayRtpTime = 880;
inline constexpr std::size_t kAirPlaySequenceNumber = 888;
inline constexpr std::size_t kAirPlayNalCount = 892;
inline constexpr std::size_t kAirPlayVolume = 896;
inline constexpr std::size_t kAirPlayProgressStart = 900;
inline constexpr std::size_t kAirPlayProgressCurrent = 904;
inline constexpr std::size_t kAirPlayProgressEnd = 908;
inline constexpr std::size_t kAirPlaySourceWidth = 912;
inline constexpr std::size_t kAirPlaySourceHeight = 916;
inline constexpr std::size_t kAirPlayWidth = 920;
inline constexpr std::size_t kAirPlayHeight = 924;
inline constexpr std::size_t kAirPlayStopReason = 928;
inline constexpr std::size_t kAirPlayWasReset = 936;
inline constexpr std::uint32_t kAirPlayFactsSize = 120;

template <typename T>
void Put(zephcc_event_t& event, std::size_t offset, T value) {
  static_assert(std::is_trivially_copyable_v<T>);
  std::memcpy(reinterpret_cast<unsigned char*>(&event) + offset, &value, sizeof value);
}

template <typename T>
T Get(const zephcc_event_t& event, std::size_t offset) {
  static_assert(std::is_trivially_copyable_v<T>);
  T value;
  std::memcpy(&value, reinterpret_cast<const unsigned char*>(&event) + offset, sizeof value);
  return value;
}

}  // namespace zephcastlane::ios_airplay::event_layout

#endif  // CASTLANE_TESTS_AIRPLAY_RUNTIME_AIRPLAY_EVENT_LAYOUT_H
