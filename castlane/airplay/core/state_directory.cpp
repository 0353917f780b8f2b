#include "airplay/core/state_directory.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <mutex>

#include "base/state_directory.h"

namespace zephcastlane::airplay_core {

namespace {

constexpr const char* kAppFolder = "zephlumiray";
constexpr const char* kAirPlayFolder = "airplay";

std::mutex g_override_mutex;
std::filesystem::path g_override;

}  // namespace

void SetStateDirectoryForTesting(const std::filesystem::path& path) {
  std::lock_guard lock(g_override_mutex);
  g_override = path;
}

std::optional<std::filesystem::path> StateDirectory() {
  std::filesystem::path folder;
  {
    std::lock_guard lock(g_override_mutex);
    folder = g_override;
  }
  if (folder.empty()) {
    // The same state directory as the library's log, with the same fallback to the password
    // database when $HOME is missing; never a folder relative to wherever the process runs.
    const std::filesystem::path state = base::userStateDirectory();
    if (!state.is_absolute()) return std::nullopt;
    folder = state / kAppFolder / kAirPlayFolder;
  }
  std::error_code error;
  std::filesystem::create_directories(folder, error);
  if (!std::filesystem::is_directory(folder, error)) return std::nullopt;
  ::chmod(folder.c_str(), 0700);
  return folder;
}

std::optional<std::vector<unsigned char>> ReadPrivateFile(const std::filesystem::path& path) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
  if (fd < 0) return std::nullopt;
  std::vector<unsigned char> data;
  unsigned char buffer[512];
  for (;;) {
    const ssize_t n = ::read(fd, buffer, sizeof(buffer));
    if (n < 0) {
      ::close(fd);
      return std::nullopt;
    }
    if (n == 0) break;
    data.insert(data.end(), buffer, buffer + n);
    if (data.size() > 64 * 1024) break;  // these files are tiny; anything else is not ours
  }
  ::close(fd);
  return data;
}

bool WritePrivateFile(const std::filesystem::path& path, const std::vector<unsigned char>& data) {
  const std::filesystem::path temporary = path.string() + ".tmp";
  ::unlink(temporary.c_str());
  const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
  if (fd < 0) return false;
  std::size_t written = 0;
  while (written < data.size()) {
    const ssize_t n = ::write(fd, data.data() + written, data.size() - written);
    if (n <= 0) break;
    written += static_cast<std::size_t>(n);
  }
  const bool ok = written == data.size() && ::fsync(fd) == 0;
  ::close(fd);
  if (!ok || ::rename(temporary.c_str(), path.c_str()) != 0) {
    ::unlink(temporary.c_str());
    return false;
  }
  return true;
}

}  // namespace zephcastlane::airplay_core
