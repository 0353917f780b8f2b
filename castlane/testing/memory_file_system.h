#ifndef CASTLANE_TESTING_MEMORY_FILE_SYSTEM_H
#define CASTLANE_TESTING_MEMORY_FILE_SYSTEM_H

#include <map>
#include <set>

#include "platform/file_system.h"

namespace zephcc::platform {

// An in-memory file system for exercising route logic without a disk. One thread only.
// Directories are plain names: creating one makes no ancestors, and files need none.
class MemoryFileSystem final : public IFileSystem {
 public:
  bool Exists(const std::string& path) override;
  zephcc_result_e ReadFile(const std::string& path, std::string* out) override;
  zephcc_result_e WriteFile(const std::string& path, const std::string& contents) override;
  zephcc_result_e RemoveFile(const std::string& path) override;
  zephcc_result_e CreateDirectories(const std::string& path) override;

 private:
  std::map<std::string, std::string> files_;
  std::set<std::string> directories_;
};

}  // namespace zephcc::platform

#endif  // CASTLANE_TESTING_MEMORY_FILE_SYSTEM_H
