#ifndef CASTLANE_BASE_CRYPTO_SRP_CONSTANTS_H
#define CASTLANE_BASE_CRYPTO_SRP_CONSTANTS_H

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

namespace base {

// A view of read-only big-endian bytes.
struct SrpBytes {
  const std::uint8_t* data;
  std::size_t size;
};

// One SRP group: the prime N and the generator g.
struct SrpNgPair {
  SrpBytes N;
  SrpBytes g;
};

extern const SrpNgPair kSrpNgPair_1024;
extern const SrpNgPair kSrpNgPair_1536;
extern const SrpNgPair kSrpNgPair_2048;
extern const SrpNgPair kSrpNgPair_3072;
extern const SrpNgPair kSrpNgPair_4096;
extern const SrpNgPair kSrpNgPair_6144;
extern const SrpNgPair kSrpNgPair_8192;

// The group named exactly "1024", "1536", "2048", "3072", "4096", "6144" or "8192".
std::optional<SrpNgPair> pairByGroup(std::string_view name);

}  // namespace base

#endif  // CASTLANE_BASE_CRYPTO_SRP_CONSTANTS_H
