#include <algorithm>

#include "airplay/core/device_id.h"

#include <cstdio>

#include "airplay/core/crypto.h"
#include "airplay/core/state_directory.h"
#include "base/network_interfaces.h"

namespace zephcastlane::airplay_core {

namespace {

constexpr const char* kDeviceIdFile = "device-id";

bool IsUsable(const HardwareAddress& address) {
  // All-zero and multicast addresses are not the address of a real interface.
  bool zero = true;
  for (auto byte : address) zero = zero && byte == 0;
  return !zero && (address[0] & 0x01) == 0;
}

std::optional<HardwareAddress> FirstHardwareInterface() {
  const auto preferred = base::preferredHardwareInterface(base::linkLayerInterfaces());
  if (!preferred) return std::nullopt;
  return preferred->address;
}

HardwareAddress RandomAddress() {
  HardwareAddress address{};
  crypto::RandomBytes(address.data(), address.size());
  address[0] = static_cast<std::uint8_t>((address[0] & 0xFC) | 0x02);  // local, unicast
  return address;
}

}  // namespace

std::string FormatDeviceId(const HardwareAddress& address) {
  char text[18];
  std::snprintf(text, sizeof(text), "%02x:%02x:%02x:%02x:%02x:%02x", address[0], address[1],
                address[2], address[3], address[4], address[5]);
  return text;
}

std::optional<HardwareAddress> ParseDeviceId(const std::string& text) {
  HardwareAddress address;
  unsigned values[6];
  char tail;
  if (std::sscanf(text.c_str(), "%2x:%2x:%2x:%2x:%2x:%2x%c", &values[0], &values[1], &values[2],
                  &values[3], &values[4], &values[5], &tail) != 6)
    return std::nullopt;
  for (int i = 0; i < 6; ++i) address[i] = static_cast<std::uint8_t>(values[i]);
  return address;
}

HardwareAddress ChooseDeviceAddress(const CoreLogger& logger) {
  if (auto address = FirstHardwareInterface()) {
    logger.Log(kLogInfo, "using system MAC address %s", FormatDeviceId(*address).c_str());
    return *address;
  }
  const auto folder = StateDirectory();
  if (folder) {
    const auto path = *folder / kDeviceIdFile;
    if (auto stored = ReadPrivateFile(path)) {
      std::string text(stored->begin(), stored->end());
      while (!text.empty() && (text.back() == '\n' || text.back() == '\r')) text.pop_back();
      if (auto address = ParseDeviceId(text); address && IsUsable(*address)) {
        logger.Log(kLogInfo, "using stored randomly-generated MAC address %s", text.c_str());
        return *address;
      }
    }
    const HardwareAddress address = RandomAddress();
    const std::string text = FormatDeviceId(address) + "\n";
    if (WritePrivateFile(path, std::vector<unsigned char>(text.begin(), text.end()))) {
      logger.Log(kLogInfo, "using randomly-generated MAC address %s", FormatDeviceId(address).c_str());
      return address;
    }
  }
  const HardwareAddress address = RandomAddress();
  logger.Log(kLogWarning, "using randomly-generated MAC address %s (it could not be stored)",
             FormatDeviceId(address).c_str());
  return address;
}

}  // namespace zephcastlane::airplay_core
