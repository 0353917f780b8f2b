#ifndef CASTLANE_CORE_RECORDS_RESULTS_H
#define CASTLANE_CORE_RECORDS_RESULTS_H

#include <cstdint>

#include "zephcc/zephcc.h"

// Result codes and the size check every exported function applies.
namespace zephcc::core {

// The fixed, static text of a result code; "unknown result" for any other value.
const char* ResultMessage(uint32_t code);

// 1 when size is below minimum, else 0. A minimum of 0 is never met: the check tests whether
// minimum - 1, taken as an unsigned 64-bit number, is at least size.
zephcc_result_e ValidateStructSize(uint64_t size, uint64_t minimum);

// Whether a record whose size field is `size` covers the bytes [0, end).
inline bool SizeCovers(uint32_t size, uint32_t end) { return size >= end; }

inline zephcc_result_e ToResult(uint32_t code) { return static_cast<zephcc_result_e>(code); }

}  // namespace zephcc::core

#endif  // CASTLANE_CORE_RECORDS_RESULTS_H
