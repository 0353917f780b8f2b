#include "base/location.h"

#include "base/log_line_parts.h"
#include "base/string_number_conversions.h"
#include "base/string_printf.h"

#include <cinttypes>
#include <cstdint>

namespace base {

Location::Location(const char* fileName, const void* programCounter)
    : file_name_(fileName), program_counter_(programCounter) {}

Location::Location(const char* functionName, const char* fileName, int lineNumber,
                   const void* programCounter)
    : function_name_(functionName),
      file_name_(fileName),
      line_number_(lineNumber),
      program_counter_(programCounter) {}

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
  if (function_name_ == nullptr || file_name_ == nullptr) {
    return stringPrintf("pc:0x%" PRIxPTR, reinterpret_cast<std::uintptr_t>(program_counter_));
  }
  const std::string_view file =
      pathType == FileNameOnly ? fileNameFromPath(file_name_) : std::string_view(file_name_);
  std::string text = function_name_;
  text += '@';
  text += file;
  text += ':';
  text += numberToString(line_number_);
  return text;
}

}  // namespace base
