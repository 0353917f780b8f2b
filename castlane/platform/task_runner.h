#ifndef CASTLANE_PLATFORM_TASK_RUNNER_H
#define CASTLANE_PLATFORM_TASK_RUNNER_H

#include <cstdint>
#include <functional>

#include "zephcc/zephcc.h"

namespace zephcc::platform {

using Task = std::function<void()>;

// Accepts tasks and decides where they run. Results are zephcc_result_e numbers.
class ITaskRunner {
 public:
  virtual ~ITaskRunner() = default;
  virtual zephcc_result_e Post(Task task) = 0;
};

}  // namespace zephcc::platform

#endif  // CASTLANE_PLATFORM_TASK_RUNNER_H
