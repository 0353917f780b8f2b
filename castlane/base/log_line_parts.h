#ifndef CASTLANE_BASE_LOG_LINE_PARTS_H
#define CASTLANE_BASE_LOG_LINE_PARTS_H

#include <filesystem>
#include <string>
#include <string_view>

// Pieces that both log facilities put into their line headers.
namespace base {

// The part of a source path after its last '/' or '\' (all of it when there is neither).
std::string_view fileNameFromPath(std::string_view path);

// A path as log texts show it: in double quotes, inner quotes and backslashes escaped.
std::string quotedPath(const std::filesystem::path& path);

// The calling thread's native handle as a pointer: "0x" and lower-case hex digits, unpadded.
std::string currentThreadHandleText();

}  // namespace base

#endif  // CASTLANE_BASE_LOG_LINE_PARTS_H
