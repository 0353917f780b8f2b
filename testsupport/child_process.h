#ifndef ZEPH_TESTSUPPORT_CHILD_PROCESS_H
#define ZEPH_TESTSUPPORT_CHILD_PROCESS_H

#include <sys/types.h>

#include <chrono>
#include <optional>
#include <string>
#include <vector>

#include "testsupport/deadline.h"

namespace zeph::testing {

// A program started for a test, in a process group of its own. Destroying the object
// kills the whole group and reaps the child, so a failing test never leaves it behind.
class ChildProcess {
 public:
  // Starts argv[0] (searched in PATH) without a shell. Output goes to `log_path` when given.
  static std::optional<ChildProcess> start(const std::vector<std::string>& argv,
                                           const std::string& log_path = {});

  ChildProcess(ChildProcess&& other) noexcept;
  ChildProcess& operator=(ChildProcess&& other) noexcept;
  ChildProcess(const ChildProcess&) = delete;
  ChildProcess& operator=(const ChildProcess&) = delete;
  ~ChildProcess();

  pid_t pid() const { return pid_; }
  bool running();
  // Waits for the exit; returns the exit status, or nullopt on timeout.
  std::optional<int> waitForExit(std::chrono::milliseconds timeout);
  // SIGTERM to the group, then SIGKILL after `grace`; reaps the child.
  void stop(std::chrono::milliseconds grace = std::chrono::milliseconds(2000));

 private:
  explicit ChildProcess(pid_t pid) : pid_(pid) {}
  pid_t pid_ = -1;
  std::optional<int> exit_status_;
};

// Runs a program to completion (no shell) and returns its exit status; 127 if it cannot start.
int runProgram(const std::vector<std::string>& argv,
               std::chrono::milliseconds timeout = std::chrono::seconds(30));

// Polls until `condition` holds or the time `timeout` allows (see deadline.h) passes.
template <typename Condition>
bool waitUntil(Condition condition, std::chrono::milliseconds timeout) {
  const auto deadline = std::chrono::steady_clock::now() + allowed(timeout);
  while (!condition()) {
    if (std::chrono::steady_clock::now() >= deadline) return false;
    struct timespec pause {0, 20'000'000};
    nanosleep(&pause, nullptr);
  }
  return true;
}

}  // namespace zeph::testing

#endif  // ZEPH_TESTSUPPORT_CHILD_PROCESS_H
