#include "platform/inline_task_runner.h"

#include "platform/result_codes.h"

namespace zephcc::platform {

std::uint32_t InlineTaskRunner::Post(Task task) {
  if (!task) return kResultInvalidArgument;
  task();
  return kResultOk;
}

}  // namespace zephcc::platform
