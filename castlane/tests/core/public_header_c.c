/* The public header is a C header: this file compiles it as C11 (its static assertions pin the
 * record layouts for C hosts too) and calls through it from C. */
#include "zephcc/zephcc.h"

int castlane_test_c_host_round_trip(void) {
  zephcc_service_config_t config = {0};
  zephcc_service_t* service = 0;
  config.size = (uint32_t)sizeof(config);
  if (zephcc_service_create(&config, &service) != ZEPHCC_RESULT_OK) return -1;
  if (zephcc_service_start(service) != ZEPHCC_RESULT_OK) return -2;
  zephcc_service_release(service);
  return (int)sizeof(zephcc_event_t);
}
