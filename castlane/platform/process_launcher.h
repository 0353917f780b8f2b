#ifndef CASTLANE_PLATFORM_PROCESS_LAUNCHER_H
#define CASTLANE_PLATFORM_PROCESS_LAUNCHER_H

#include <cstdint>
#include <string>
#include <vector>

#include "zephcc/zephcc.h"

namespace zephcc::platform {

// One program to start. The program gets exactly these arguments; nothing passes through
// a shell, so no argument can ever be read as shell syntax.
struct ProcessRequest {
  std::string executable;  // searched on the PATH when it holds no slash
  std::vector<std::string> arguments;
  std::string working_directory;  // empty: the caller's
  std::uint32_t timeout_ms = 0;   // 0: no limit (Run only)
};

struct ProcessResult {
  std::uint32_t result = ZEPHCC_RESULT_NOT_FOUND;
  std::int32_t exit_code = 0;
  bool timed_out = false;
  std::string output;   // standard output and error, merged in arrival order (Run only)
  std::string message;  // the launcher's own diagnostic, empty on success
};

class IProcessLauncher {
 public:
  virtual ~IProcessLauncher() = default;
  // Runs the program to completion, capturing its output, within the time limit.
  virtual ProcessResult Run(const ProcessRequest& request) = 0;
  // Starts the program and forgets it.
  virtual ProcessResult StartDetached(const ProcessRequest& request) { return Run(request); }
};

}  // namespace zephcc::platform

#endif  // CASTLANE_PLATFORM_PROCESS_LAUNCHER_H
