#include "sdkAdapter/dlna/castlane_sdk_dlna_api.h"

namespace castlane_sdk_dlna {

CastlaneSdkDlnaRouteCutoverApi CastlaneSdkDlnaRouteCutoverApi::library() {
  return CastlaneSdkDlnaRouteCutoverApi{
      &zephcc_service_create,
      &zephcc_service_start,
      &zephcc_service_stop,
      &zephcc_service_release,
      &zephcc_service_set_callbacks,
      &zephcc_service_clear_callbacks,
      &zephcc_service_submit_provider_result,
      &zephcc_service_get_last_error,
      &zephcc_service_dlna_get_platform_capabilities,
      &zephcc_service_dlna_start,
      &zephcc_service_dlna_stop,
      &zephcc_service_dlna_restart,
      &zephcc_service_dlna_start_session,
      &zephcc_service_dlna_submit_player_feedback,
      &zephcc_service_dlna_close_session,
      &zephcc_service_dlna_external_policy_disconnect,
      &zephcc_result_message,
  };
}

}  // namespace castlane_sdk_dlna
