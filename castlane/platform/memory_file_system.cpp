#include "platform/memory_file_system.h"

#include "platform/result_codes.h"

namespace zephcc::platform {

bool MemoryFileSystem::Exists(const std::string& path) {
  return files_.count(path) != 0 || directories_.count(path) != 0;
}

std::uint32_t MemoryFileSystem::ReadFile(const std::string& path, std::string* out) {
  if (out == nullptr) return kResultInvalidArgument;
  const auto found = files_.find(path);
  if (found == files_.end()) return kResultNotFound;
  *out = found->second;
  return kResultOk;
}

std::uint32_t MemoryFileSystem::WriteFile(const std::string& path, const std::string& contents) {
  if (path.empty()) return kResultInvalidArgument;
  files_[path] = contents;
  return kResultOk;
}

std::uint32_t MemoryFileSystem::RemoveFile(const std::string& path) {
  return files_.erase(path) != 0 ? kResultOk : kResultNotFound;
}

std::uint32_t MemoryFileSystem::CreateDirectories(const std::string& path) {
  if (path.empty()) return kResultInvalidArgument;
  directories_.insert(path);
  return kResultOk;
}

}  // namespace zephcc::platform
