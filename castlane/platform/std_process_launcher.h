#ifndef CASTLANE_PLATFORM_STD_PROCESS_LAUNCHER_H
#define CASTLANE_PLATFORM_STD_PROCESS_LAUNCHER_H

#include "platform/process_launcher.h"

namespace zephcc::platform {

// Runs programs with fork and exec, each in a process group of its own, so a time limit
// kills the program together with everything it started. Stateless; calls from several
// threads are independent.
class StdProcessLauncher final : public IProcessLauncher {
 public:
  ProcessResult Run(const ProcessRequest& request) override;
  ProcessResult StartDetached(const ProcessRequest& request) override;
};

}  // namespace zephcc::platform

#endif  // CASTLANE_PLATFORM_STD_PROCESS_LAUNCHER_H
