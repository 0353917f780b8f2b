#ifndef CASTLANE_PLATFORM_FILE_SYSTEM_H
#define CASTLANE_PLATFORM_FILE_SYSTEM_H

#include <cstdint>
#include <string>

#include "zephcc/zephcc.h"

namespace zephcc::platform {

// The file operations a session route needs. Paths and contents are byte strings;
// contents may hold any bytes, zero bytes included. Results are zephcc_result_e numbers.
class IFileSystem {
 public:
  virtual ~IFileSystem() = default;
  virtual bool Exists(const std::string& path) = 0;
  // Replaces *out with the whole file; *out is untouched on failure.
  virtual zephcc_result_e ReadFile(const std::string& path, std::string* out) = 0;
  virtual zephcc_result_e WriteFile(const std::string& path, const std::string& contents) = 0;
  virtual zephcc_result_e RemoveFile(const std::string& path) = 0;
  virtual zephcc_result_e CreateDirectories(const std::string& path) = 0;
};

}  // namespace zephcc::platform

#endif  // CASTLANE_PLATFORM_FILE_SYSTEM_H
