// A shape check of a binary property list from a peer, run before libplist parses it.
// libplist recurses once per nesting level and copies an object once per reference to it,
// so a small hostile body could exhaust the stack or expand into billions of nodes.
#ifndef CASTLANE_AIRPLAY_CORE_PLIST_GUARD_H
#define CASTLANE_AIRPLAY_CORE_PLIST_GUARD_H

#include <cstddef>
#include <cstdint>
#include <span>

namespace zephcastlane::airplay_core {

struct PlistShapeLimits {
  std::size_t max_depth = 128;     // real senders nest three or four levels
  std::size_t nodes_per_byte = 4;  // node budget: this many per body byte, plus a base
  std::size_t base_nodes = 256;
};

// True when `bytes` is a binary property list whose object graph is acyclic, no deeper
// than the limit, and expands to no more nodes than the budget. Anything that cannot be
// walked (bad trailer, offsets or references out of range) is refused.
bool BinaryPlistShapeIsSafe(std::span<const std::uint8_t> bytes, const PlistShapeLimits& limits = {});

}  // namespace zephcastlane::airplay_core

#endif  // CASTLANE_AIRPLAY_CORE_PLIST_GUARD_H
