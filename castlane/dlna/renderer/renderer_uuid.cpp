#include "dlna/renderer/renderer_uuid.h"

#include <atomic>
#include <random>

namespace zephcastlane::dlna {
namespace {
std::atomic<std::uint64_t> g_uuid_counter{1};
}  // namespace

std::string FormatRendererUuid(const std::array<std::uint32_t, 16>& r, std::uint64_t c) {
  std::array<std::uint8_t, 16> bytes{};
  for (int i = 0; i < 6; ++i) bytes[i] = static_cast<std::uint8_t>(r[i]);
  bytes[6] = static_cast<std::uint8_t>(0x40 | (r[6] & 0x0F));
  bytes[7] = static_cast<std::uint8_t>(r[7]);
  bytes[8] = static_cast<std::uint8_t>(0x80 | ((r[8] ^ (c >> 56)) & 0x3F));
  bytes[9] = static_cast<std::uint8_t>(r[9] ^ (c >> 48));
  for (int i = 10; i < 16; ++i) {
    bytes[i] = static_cast<std::uint8_t>(r[i] ^ (c >> (8 * (15 - i))));
  }
  static constexpr char kHex[] = "0123456789abcdef";
  std::string text;
  text.reserve(36);
  for (int i = 0; i < 16; ++i) {
    if (i == 4 || i == 6 || i == 8 || i == 10) text += '-';
    text += kHex[bytes[i] >> 4];
    text += kHex[bytes[i] & 0x0F];
  }
  return text;
}

std::string MakeRendererUuid() {
  std::random_device device("/dev/urandom");
  std::array<std::uint32_t, 16> random{};
  for (auto& value : random) value = device();
  return FormatRendererUuid(random, g_uuid_counter.fetch_add(1));
}

}  // namespace zephcastlane::dlna
