#include "core/records/results.h"

namespace zephcc::core {

const char* ResultMessage(uint32_t code) {
  switch (code) {
    case 0: return "ok";
    case 1: return "invalid argument";
    case 2: return "not initialized";
    case 3: return "unsupported";
    case 4: return "timeout";
    case 5: return "io error";
    case 6: return "canceled";
    case 7: return "already exists";
    case 8: return "not found";
    case 9: return "bad state";
    case 10: return "access denied";
    case 100: return "internal error";
    default: return "unknown result";
  }
}

zephcc_result_e ValidateStructSize(uint64_t size, uint64_t minimum) {
  return (minimum - 1U) >= size ? ZEPHCC_RESULT_INVALID_ARGUMENT : ZEPHCC_RESULT_OK;
}

}  // namespace zephcc::core
