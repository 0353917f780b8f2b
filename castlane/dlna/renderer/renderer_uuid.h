#ifndef CASTLANE_DLNA_RENDERER_RENDERER_UUID_H
#define CASTLANE_DLNA_RENDERER_RENDERER_UUID_H

#include <array>
#include <cstdint>
#include <string>

namespace zephcastlane::dlna {

// A version-4 UUID text (36 characters, lower case, no "uuid:" prefix) from /dev/urandom,
// mixed with a process-wide counter so that two in a row always differ.
std::string MakeRendererUuid();
// The same from given random values and counter value.
std::string FormatRendererUuid(const std::array<std::uint32_t, 16>& random, std::uint64_t counter);

}  // namespace zephcastlane::dlna

#endif  // CASTLANE_DLNA_RENDERER_RENDERER_UUID_H
