#ifndef CASTLANE_TESTING_SCRIPTED_PROCESS_LAUNCHER_H
#define CASTLANE_TESTING_SCRIPTED_PROCESS_LAUNCHER_H

#include <deque>

#include "platform/process_launcher.h"

namespace zephcc::platform {

// Answers each launch with the next result its owner queued, in order, and remembers the
// last request. Starts nothing. One thread only.
class ScriptedProcessLauncher final : public IProcessLauncher {
 public:
  void EnqueueResult(const ProcessResult& result);
  ProcessResult Run(const ProcessRequest& request) override;
  const ProcessRequest& LastRequest() const { return last_request_; }
  bool WasLaunched() const { return launched_; }

 private:
  std::deque<ProcessResult> scripted_results_;
  ProcessRequest last_request_;
  bool launched_ = false;
};

}  // namespace zephcc::platform

#endif  // CASTLANE_TESTING_SCRIPTED_PROCESS_LAUNCHER_H
