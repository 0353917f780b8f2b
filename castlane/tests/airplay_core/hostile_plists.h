// Binary property lists built by hand, as a hostile peer would: deep nesting, objects that
// refer to the next one many times, and cycles. Each object is an array of references.
#ifndef CASTLANE_TESTS_AIRPLAY_CORE_HOSTILE_PLISTS_H
#define CASTLANE_TESTS_AIRPLAY_CORE_HOSTILE_PLISTS_H

#include <cstdint>
#include <string>
#include <vector>

namespace zephcastlane::airplay_core::testing {

// Object i is an array holding the references refs[i]; object 0 is the top.
inline std::vector<std::uint8_t> ArrayPlist(const std::vector<std::vector<std::uint32_t>>& refs) {
  std::vector<std::uint8_t> out{'b', 'p', 'l', 'i', 's', 't', '0', '0'};
  const auto put32 = [&out](std::uint64_t value) {
    for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<std::uint8_t>(value >> shift));
  };
  std::vector<std::uint32_t> offsets;
  for (const auto& children : refs) {
    offsets.push_back(static_cast<std::uint32_t>(out.size()));
    if (children.size() < 15) {
      out.push_back(static_cast<std::uint8_t>(0xA0 | children.size()));
    } else {
      out.push_back(0xAF);
      out.push_back(0x12);  // a 4-byte count follows
      put32(children.size());
    }
    for (std::uint32_t child : children) put32(child);
  }
  const std::uint64_t table = out.size();
  for (std::uint32_t offset : offsets) put32(offset);
  out.insert(out.end(), 6, 0);
  out.push_back(4);  // offset size
  out.push_back(4);  // reference size
  for (std::uint64_t value : {std::uint64_t{refs.size()}, std::uint64_t{0}, table}) {
    for (int shift = 56; shift >= 0; shift -= 8) out.push_back(static_cast<std::uint8_t>(value >> shift));
  }
  return out;
}

// Arrays nested `depth` levels deep.
inline std::vector<std::uint8_t> NestedPlist(std::uint32_t depth) {
  std::vector<std::vector<std::uint32_t>> refs(depth);
  for (std::uint32_t i = 0; i + 1 < depth; ++i) refs[i] = {i + 1};
  return ArrayPlist(refs);
}

// Each level refers to the next twice: 2^depth nodes once every reference is copied.
inline std::vector<std::uint8_t> ReferenceBombPlist(std::uint32_t depth) {
  std::vector<std::vector<std::uint32_t>> refs(depth);
  for (std::uint32_t i = 0; i + 1 < depth; ++i) refs[i] = {i + 1, i + 1};
  return ArrayPlist(refs);
}

}  // namespace zephcastlane::airplay_core::testing

#endif  // CASTLANE_TESTS_AIRPLAY_CORE_HOSTILE_PLISTS_H
