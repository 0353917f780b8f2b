/* The FairPlay hook from a C host: zephcc_testing.h compiles as C11 and its function links
 * with C linkage. */
#include "zephcc/zephcc_testing.h"

static int32_t refuse_setup(void* user_data, const uint8_t* request, size_t request_length,
                            uint8_t* reply, size_t reply_capacity, size_t* reply_length) {
  (void)user_data, (void)request, (void)request_length, (void)reply, (void)reply_capacity;
  *reply_length = 0;
  return -1;
}

static int32_t refuse_key(void* user_data, const uint8_t* encrypted_key, uint8_t* key) {
  (void)user_data, (void)encrypted_key, (void)key;
  return -1;
}

int airplay_test_c_host_installs_fairplay(void) {
  zephcc_fairplay_hooks_t hooks = {0};
  hooks.size = (uint32_t)sizeof(hooks);
  hooks.setup = refuse_setup;
  hooks.decrypt_key = refuse_key;
  if (zephcc_testing_set_fairplay(&hooks) != ZEPHCC_RESULT_OK) return -1;
  return zephcc_testing_set_fairplay(NULL) == ZEPHCC_RESULT_OK ? 0 : -2;
}
