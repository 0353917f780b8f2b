#ifndef CASTLANE_TESTS_BASE_RUNTIME_PYTHON_CRYPTO_H
#define CASTLANE_TESTS_BASE_RUNTIME_PYTHON_CRYPTO_H

#include <optional>
#include <string>
#include <vector>

namespace castlane::testing {

// Runs `python3 -c script args...` and returns the lines it printed with the prefix "= ", or
// nothing when python3 or its cryptography package is missing or the script fails.
std::optional<std::vector<std::string>> runPython(const std::string& script,
                                                  const std::vector<std::string>& args);

}  // namespace castlane::testing

#endif  // CASTLANE_TESTS_BASE_RUNTIME_PYTHON_CRYPTO_H
