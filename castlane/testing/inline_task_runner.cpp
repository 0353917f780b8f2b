#include "testing/inline_task_runner.h"

#include "zephcc/zephcc.h"

namespace zephcc::platform {

zephcc_result_e InlineTaskRunner::Post(Task task) {
  if (!task) return ZEPHCC_RESULT_INVALID_ARGUMENT;
  task();
  return ZEPHCC_RESULT_OK;
}

}  // namespace zephcc::platform
