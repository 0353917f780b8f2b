#ifndef CASTLANE_PLATFORM_STD_FILE_SYSTEM_H
#define CASTLANE_PLATFORM_STD_FILE_SYSTEM_H

#include "platform/file_system.h"

namespace zephcc::platform {

// The real file system; stateless, safe to call from several threads at once.
class StdFileSystem final : public IFileSystem {
 public:
  bool Exists(const std::string& path) override;
  zephcc_result_e ReadFile(const std::string& path, std::string* out) override;
  zephcc_result_e WriteFile(const std::string& path, const std::string& contents) override;
  zephcc_result_e RemoveFile(const std::string& path) override;
  zephcc_result_e CreateDirectories(const std::string& path) override;
};

}  // namespace zephcc::platform

#endif  // CASTLANE_PLATFORM_STD_FILE_SYSTEM_H
