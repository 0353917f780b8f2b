#include "sdkAdapter/iosWired/castlane_sdk_ios_wired_api.h"

namespace castlane_sdk_ios_wired {

CastlaneSdkIosWiredRouteCutoverApi CastlaneSdkIosWiredRouteCutoverApi::library() {
  return CastlaneSdkIosWiredRouteCutoverApi{
      &zephcc_service_create,   &zephcc_service_start,  &zephcc_service_stop,
      &zephcc_service_release,  &zephcc_service_set_callbacks, &zephcc_service_clear_callbacks,
      &zephcc_session_create,   &zephcc_session_start,  &zephcc_session_stop,
      &zephcc_session_cancel,   &zephcc_session_destroy, &zephcc_result_message,
  };
}

}  // namespace castlane_sdk_ios_wired
