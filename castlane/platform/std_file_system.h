#ifndef CASTLANE_PLATFORM_STD_FILE_SYSTEM_H
#define CASTLANE_PLATFORM_STD_FILE_SYSTEM_H

#include "platform/file_system.h"

namespace zephcc::platform {

// The real file system; stateless, safe to call from several threads at once.
class StdFileSystem final : public IFileSystem {
 public:
  bool Exists(const std::string& path) override;
  std::uint32_t ReadFile(const std::string& path, std::string* out) override;
  std::uint32_t WriteFile(const std::string& path, const std::string& contents) override;
  std::uint32_t RemoveFile(const std::string& path) override;
  std::uint32_t CreateDirectories(const std::string& path) override;
};

}  // namespace zephcc::platform

#endif  // CASTLANE_PLATFORM_STD_FILE_SYSTEM_H
