// Small helpers shared by the protocol core's tests.
#ifndef CASTLANE_TESTS_AIRPLAY_CORE_TEST_HELPERS_H
#define CASTLANE_TESTS_AIRPLAY_CORE_TEST_HELPERS_H

#include <cstdio>
#include <string>

namespace zephcastlane::airplay_core::testing {

// Runs a shell command line and returns what it wrote to standard output.
inline std::string Capture(const std::string& command) {
  std::string output;
  FILE* pipe = ::popen(command.c_str(), "r");
  if (!pipe) return output;
  char buffer[4096];
  std::size_t n;
  while ((n = std::fread(buffer, 1, sizeof(buffer), pipe)) > 0) output.append(buffer, n);
  ::pclose(pipe);
  return output;
}

}  // namespace zephcastlane::airplay_core::testing

#endif  // CASTLANE_TESTS_AIRPLAY_CORE_TEST_HELPERS_H
