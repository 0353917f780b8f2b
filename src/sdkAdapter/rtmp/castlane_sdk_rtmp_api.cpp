#include "sdkAdapter/rtmp/castlane_sdk_rtmp_api.h"

namespace castlane_sdk_rtmp {

CastlaneSdkRtmpApi CastlaneSdkRtmpApi::library() {
  return CastlaneSdkRtmpApi{
      &zephcc_service_create,
      &zephcc_service_start,
      &zephcc_service_stop,
      &zephcc_service_release,
      &zephcc_service_set_callbacks,
      &zephcc_service_clear_callbacks,
      &zephcc_service_get_last_error,
      &zephcc_service_rtmp_get_platform_capabilities,
      &zephcc_service_rtmp_start,
      &zephcc_service_rtmp_stop,
      &zephcc_service_rtmp_restart,
      &zephcc_service_rtmp_close_session,
      &zephcc_result_message,
  };
}

}  // namespace castlane_sdk_rtmp
