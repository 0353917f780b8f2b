#ifndef CASTLANE_BASE_STATE_DIRECTORY_H
#define CASTLANE_BASE_STATE_DIRECTORY_H

#include <filesystem>

namespace base {

// The user's directory for state that outlives a run, such as logs:
// $XDG_STATE_HOME when it is an absolute path, else ~/.local/state.
std::filesystem::path userStateDirectory();

}  // namespace base

#endif  // CASTLANE_BASE_STATE_DIRECTORY_H
