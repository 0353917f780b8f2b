#include "platform/std_file_system.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <system_error>

#include "zephcc/zephcc.h"

namespace zephcc::platform {

namespace fs = std::filesystem;

bool StdFileSystem::Exists(const std::string& path) {
  if (path.empty()) return false;
  std::error_code error;
  const fs::file_status status = fs::status(path, error);
  return !error && fs::exists(status);
}

zephcc_result_e StdFileSystem::ReadFile(const std::string& path, std::string* out) {
  if (out == nullptr || path.empty()) return ZEPHCC_RESULT_INVALID_ARGUMENT;
  std::ifstream stream(path, std::ios::binary);
  if (!stream.is_open()) return ZEPHCC_RESULT_NOT_FOUND;
  std::string contents{std::istreambuf_iterator<char>(stream), std::istreambuf_iterator<char>()};
  if (stream.bad()) return ZEPHCC_RESULT_IO_ERROR;
  *out = std::move(contents);
  return ZEPHCC_RESULT_OK;
}

zephcc_result_e StdFileSystem::WriteFile(const std::string& path, const std::string& contents) {
  if (path.empty()) return ZEPHCC_RESULT_INVALID_ARGUMENT;
  const fs::path parent = fs::path(path).parent_path();
  if (!parent.empty()) {
    std::error_code error;
    fs::create_directories(parent, error);
    if (error) return ZEPHCC_RESULT_IO_ERROR;
  }
  std::ofstream stream(path, std::ios::binary | std::ios::trunc);
  if (!stream.is_open()) return ZEPHCC_RESULT_IO_ERROR;
  stream.write(contents.data(), static_cast<std::streamsize>(contents.size()));
  stream.flush();
  return stream.fail() ? ZEPHCC_RESULT_IO_ERROR : ZEPHCC_RESULT_OK;
}

zephcc_result_e StdFileSystem::RemoveFile(const std::string& path) {
  if (path.empty()) return ZEPHCC_RESULT_INVALID_ARGUMENT;
  std::error_code error;
  const bool removed = fs::remove(path, error);
  if (error) return ZEPHCC_RESULT_IO_ERROR;
  return removed ? ZEPHCC_RESULT_OK : ZEPHCC_RESULT_NOT_FOUND;
}

zephcc_result_e StdFileSystem::CreateDirectories(const std::string& path) {
  if (path.empty()) return ZEPHCC_RESULT_INVALID_ARGUMENT;
  std::error_code error;
  fs::create_directories(path, error);
  return error ? ZEPHCC_RESULT_IO_ERROR : ZEPHCC_RESULT_OK;
}

}  // namespace zephcc::platform
