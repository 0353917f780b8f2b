#ifndef CASTLANE_TESTS_BASE_RUNTIME_COMMAND_OUTPUT_H
#define CASTLANE_TESTS_BASE_RUNTIME_COMMAND_OUTPUT_H

#include <optional>
#include <string>
#include <vector>

namespace zephcc::testing {

// Runs a program (no shell) and returns its output lines (standard output and error), or
// nothing when it cannot start or exits with a status other than 0.
std::optional<std::vector<std::string>> commandOutput(const std::vector<std::string>& argv);

// Runs `python3 -c script args...` and returns the lines it printed with the prefix "= "
// (without it), or nothing when python3 or a module the script imports is missing.
std::optional<std::vector<std::string>> runPython(const std::string& script,
                                                  const std::vector<std::string>& args);

}  // namespace zephcc::testing

#endif  // CASTLANE_TESTS_BASE_RUNTIME_COMMAND_OUTPUT_H
