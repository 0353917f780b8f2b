#include "testing/scripted_process_launcher.h"

namespace zephcc::platform {

namespace {
constexpr const char kScriptedResultMissing[] = "scripted process result missing";
}  // namespace

void ScriptedProcessLauncher::EnqueueResult(const ProcessResult& result) {
  scripted_results_.push_back(result);
}

ProcessResult ScriptedProcessLauncher::Run(const ProcessRequest& request) {
  last_request_ = request;
  launched_ = true;
  if (scripted_results_.empty()) {
    ProcessResult missing;
    missing.result = ZEPHCC_RESULT_NOT_FOUND;
    missing.message = kScriptedResultMissing;
    return missing;
  }
  ProcessResult next = std::move(scripted_results_.front());
  scripted_results_.pop_front();
  return next;
}

}  // namespace zephcc::platform
