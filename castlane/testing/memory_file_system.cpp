#include "testing/memory_file_system.h"

#include "zephcc/zephcc.h"

namespace zephcc::platform {

bool MemoryFileSystem::Exists(const std::string& path) {
  return files_.count(path) != 0 || directories_.count(path) != 0;
}

zephcc_result_e MemoryFileSystem::ReadFile(const std::string& path, std::string* out) {
  if (out == nullptr) return ZEPHCC_RESULT_INVALID_ARGUMENT;
  const auto found = files_.find(path);
  if (found == files_.end()) return ZEPHCC_RESULT_NOT_FOUND;
  *out = found->second;
  return ZEPHCC_RESULT_OK;
}

zephcc_result_e MemoryFileSystem::WriteFile(const std::string& path, const std::string& contents) {
  if (path.empty()) return ZEPHCC_RESULT_INVALID_ARGUMENT;
  files_[path] = contents;
  return ZEPHCC_RESULT_OK;
}

zephcc_result_e MemoryFileSystem::RemoveFile(const std::string& path) {
  return files_.erase(path) != 0 ? ZEPHCC_RESULT_OK : ZEPHCC_RESULT_NOT_FOUND;
}

zephcc_result_e MemoryFileSystem::CreateDirectories(const std::string& path) {
  if (path.empty()) return ZEPHCC_RESULT_INVALID_ARGUMENT;
  directories_.insert(path);
  return ZEPHCC_RESULT_OK;
}

}  // namespace zephcc::platform
