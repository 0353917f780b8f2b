#ifndef CASTLANE_TESTING_INLINE_TASK_RUNNER_H
#define CASTLANE_TESTING_INLINE_TASK_RUNNER_H

#include "platform/task_runner.h"

namespace zephcc::platform {

// Runs each task on the caller's thread before Post returns.
class InlineTaskRunner final : public ITaskRunner {
 public:
  zephcc_result_e Post(Task task) override;
};

}  // namespace zephcc::platform

#endif  // CASTLANE_TESTING_INLINE_TASK_RUNNER_H
