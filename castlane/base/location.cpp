#include "base/location.h"

#include "base/log_line_parts.h"
#include "base/string_number_conversions.h"
#include "base/string_printf.h"

#include <cinttypes>
#include <cstdint>

namespace base {

Location::Location(const char* fileName, const void* programCounter)
    : fileName_(fileName), programCounter_(programCounter) {}

Location::Location(const char* functionName, const char* fileName, int lineNumber,
                   const void* programCounter)
    : functionName_(functionName),
      fileName_(fileName),
      lineNumber_(lineNumber),
      programCounter_(programCounter) {}

// Not inlined, so that the return address is the caller's.
__attribute__((noinline)) Location Location::createFromHere(const char* fileName) {
  return Location(fileName, __builtin_return_address(0));
}

__attribute__((noinline)) Location Location::createFromHere(const char* functionName,
                                                            const char* fileName,
                                                            int lineNumber) {
  return Location(functionName, fileName, lineNumber, __builtin_return_address(0));
}

std::string Location::toString(PathType pathType) const {
  if (functionName_ == nullptr || fileName_ == nullptr) {
    return stringPrintf("pc:0x%" PRIxPTR, reinterpret_cast<std::uintptr_t>(programCounter_));
  }
  const std::string_view file =
      pathType == FileNameOnly ? fileNameFromPath(fileName_) : std::string_view(fileName_);
  std::string text = functionName_;
  text += '@';
  text += file;
  text += ':';
  text += numberToString(lineNumber_);
  return text;
}

}  // namespace base
