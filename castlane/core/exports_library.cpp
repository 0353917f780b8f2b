// Library-wide exported functions.

#include "core/records/results.h"
#include "session/wireless_send/relay_library_init.h"
#include "zephcc/zephcc.h"

using zephcc::core::ResultMessage;
using zephcc::core::ValidateStructSize;

extern "C" {

uint32_t zephcc_get_abi_version(void) { return 1; }

const char* zephcc_get_version(void) { return "0.1.0"; }

const char* zephcc_result_message(uint32_t code) { return ResultMessage(code); }

zephcc_result_e zephcc_validate_struct_size(uint32_t size, uint32_t minimum) {
  return ValidateStructSize(size, minimum);
}

zephcc_result_e zephcc_configure_relay_library(const zephcc_relay_library_config_t* config,
                                               int32_t* out) {
  if (out == nullptr) return ZEPHCC_RESULT_INVALID_ARGUMENT;
  *out = 0;
  if (config == nullptr || ValidateStructSize(config->size, 24) != ZEPHCC_RESULT_OK ||
      config->debug > 1) {
    return ZEPHCC_RESULT_INVALID_ARGUMENT;
  }
  try {
    return zephcc::session::wireless_send::InitializeRelayLibrary(*config, out);
  } catch (...) {
    *out = 0;
    return ZEPHCC_RESULT_INTERNAL_ERROR;
  }
}

}  // extern "C"
