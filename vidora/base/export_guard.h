#ifndef VIDORA_BASE_EXPORT_GUARD_H
#define VIDORA_BASE_EXPORT_GUARD_H

// The exception barrier of the library's exports: nothing may unwind into a host written
// in C. An exception that would leave the library (in normal operation only an allocation
// failure, or std::system_error when a thread or lock cannot be had) becomes the export's
// documented failure value; an export without a result just returns. Exports that only
// delete an object need no guard: destructors do not throw.

#include <utility>

namespace vidora::base {

template <typename Result, typename Body>
Result GuardExport(Result failure, Body&& body) noexcept {
  try {
    return body();
  } catch (...) {
    return failure;
  }
}

template <typename Body>
void GuardExport(Body&& body) noexcept {
  try {
    body();
  } catch (...) {
  }
}

// A create export's new object, or null when it cannot be made.
template <typename Object, typename... Arguments>
Object* NewOrNull(Arguments&&... arguments) noexcept {
  return GuardExport<Object*>(nullptr, [&] { return new Object(std::forward<Arguments>(arguments)...); });
}

}  // namespace vidora::base

#endif  // VIDORA_BASE_EXPORT_GUARD_H
