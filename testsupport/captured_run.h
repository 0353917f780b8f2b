#ifndef ZEPH_TESTSUPPORT_CAPTURED_RUN_H
#define ZEPH_TESTSUPPORT_CAPTURED_RUN_H

#include <chrono>
#include <string>
#include <vector>

namespace zeph::testing {

// What a program wrote on its two output streams, and how it ended.
struct CapturedRun {
  int status = -1;  // exit status; 128 + signal; 127 when it could not start; -1 on timeout
  std::string out;
  std::string err;
};

// Runs argv[0] (searched in PATH, no shell) to completion with standard output and standard
// error captured apart, for tests of what a program writes where.
CapturedRun runCaptured(const std::vector<std::string>& argv,
                        std::chrono::milliseconds timeout = std::chrono::seconds(30));

}  // namespace zeph::testing

#endif  // ZEPH_TESTSUPPORT_CAPTURED_RUN_H
