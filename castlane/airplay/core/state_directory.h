// Where the receiver keeps what must survive a restart (its signing identity and, on a
// machine without a stable hardware address, its device id).
#ifndef CASTLANE_AIRPLAY_CORE_STATE_DIRECTORY_H
#define CASTLANE_AIRPLAY_CORE_STATE_DIRECTORY_H

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace zephcastlane::airplay_core {

// <user state directory>/zephlumiray/airplay (base/state_directory.h: $XDG_STATE_HOME, else
// ~/.local/state), created with mode 0700 when missing. nullopt when no such folder can be made.
std::optional<std::filesystem::path> StateDirectory();

// Tests point the state folder elsewhere; an empty path restores the default.
void SetStateDirectoryForTesting(const std::filesystem::path& path);

// Reads a whole small file; nullopt when it is missing or unreadable.
std::optional<std::vector<unsigned char>> ReadPrivateFile(const std::filesystem::path& path);
// Writes a file readable only by the user (0600), replacing it atomically.
bool WritePrivateFile(const std::filesystem::path& path, const std::vector<unsigned char>& data);

}  // namespace zephcastlane::airplay_core

#endif  // CASTLANE_AIRPLAY_CORE_STATE_DIRECTORY_H
