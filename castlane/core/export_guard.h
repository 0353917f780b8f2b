#ifndef CASTLANE_CORE_EXPORT_GUARD_H
#define CASTLANE_CORE_EXPORT_GUARD_H

#include "core/library_frame.h"
#include "zephcc/zephcc.h"

namespace zephcc::core {

// Runs an export's body inside a library frame; an exception that would leave the library
// (only an allocation failure can throw in normal operation) becomes 100 (internal error).
template <typename Body>
zephcc_result_e GuardExport(Body&& body) noexcept {
  LibraryFrame frame;
  try {
    return body();
  } catch (...) {
    return ZEPHCC_RESULT_INTERNAL_ERROR;
  }
}

}  // namespace zephcc::core

#endif  // CASTLANE_CORE_EXPORT_GUARD_H
