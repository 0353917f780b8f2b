#include "platform/std_file_system.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <system_error>

#include "platform/result_codes.h"

namespace zephcc::platform {

namespace fs = std::filesystem;

bool StdFileSystem::Exists(const std::string& path) {
  if (path.empty()) return false;
  std::error_code error;
  const fs::file_status status = fs::status(path, error);
  return !error && fs::exists(status);
}

std::uint32_t StdFileSystem::ReadFile(const std::string& path, std::string* out) {
  if (out == nullptr || path.empty()) return kResultInvalidArgument;
  std::ifstream stream(path, std::ios::binary);
  if (!stream.is_open()) return kResultNotFound;
  std::string contents{std::istreambuf_iterator<char>(stream), std::istreambuf_iterator<char>()};
  if (stream.bad()) return kResultIoError;
  *out = std::move(contents);
  return kResultOk;
}

std::uint32_t StdFileSystem::WriteFile(const std::string& path, const std::string& contents) {
  if (path.empty()) return kResultInvalidArgument;
  const fs::path parent = fs::path(path).parent_path();
  if (!parent.empty()) {
    std::error_code error;
    fs::create_directories(parent, error);
    if (error) return kResultIoError;
  }
  std::ofstream stream(path, std::ios::binary | std::ios::trunc);
  if (!stream.is_open()) return kResultIoError;
  stream.write(contents.data(), static_cast<std::streamsize>(contents.size()));
  stream.flush();
  return stream.fail() ? kResultIoError : kResultOk;
}

std::uint32_t StdFileSystem::RemoveFile(const std::string& path) {
  if (path.empty()) return kResultInvalidArgument;
  std::error_code error;
  const bool removed = fs::remove(path, error);
  if (error) return kResultIoError;
  return removed ? kResultOk : kResultNotFound;
}

std::uint32_t StdFileSystem::CreateDirectories(const std::string& path) {
  if (path.empty()) return kResultInvalidArgument;
  std::error_code error;
  fs::create_directories(path, error);
  return error ? kResultIoError : kResultOk;
}

}  // namespace zephcc::platform
