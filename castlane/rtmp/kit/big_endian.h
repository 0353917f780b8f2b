#ifndef CASTLANE_RTMP_KIT_BIG_ENDIAN_H
#define CASTLANE_RTMP_KIT_BIG_ENDIAN_H

#include <cstddef>
#include <cstdint>

namespace zephcastlane::kit {

// The unsigned big-endian number in the `width` bytes at `bytes` (RTMP and FLV fields).
inline uint32_t ReadBigEndian(const uint8_t* bytes, size_t width) {
  uint32_t value = 0;
  for (size_t i = 0; i < width; ++i) value = (value << 8) | bytes[i];
  return value;
}

}  // namespace zephcastlane::kit

#endif  // CASTLANE_RTMP_KIT_BIG_ENDIAN_H
