// The receiver's hardware address, advertised as its AirPlay device id.
#ifndef CASTLANE_AIRPLAY_CORE_DEVICE_ID_H
#define CASTLANE_AIRPLAY_CORE_DEVICE_ID_H

#include <array>
#include <cstdint>
#include <optional>
#include <string>

#include "airplay/core/core_logger.h"

namespace zephcastlane::airplay_core {

using HardwareAddress = std::array<std::uint8_t, 6>;

// The first stable hardware interface (one backed by a device, not virtual), in name order;
// without one, a random locally administered address kept in the state folder so that the
// identity does not change at every start (a fresh one each start when nothing can be kept).
HardwareAddress ChooseDeviceAddress(const CoreLogger& logger);

std::string FormatDeviceId(const HardwareAddress& address);  // "aa:bb:cc:dd:ee:ff"
std::optional<HardwareAddress> ParseDeviceId(const std::string& text);

}  // namespace zephcastlane::airplay_core

#endif  // CASTLANE_AIRPLAY_CORE_DEVICE_ID_H
