#include "sdkAdapter/iosAirplay/castlane_sdk_ios_airplay_api.h"

namespace castlane_sdk_ios_airplay {

CastlaneSdkIosAirPlayRouteCutoverApi CastlaneSdkIosAirPlayRouteCutoverApi::library() {
  return CastlaneSdkIosAirPlayRouteCutoverApi{
      &zephcc_service_create,
      &zephcc_service_start,
      &zephcc_service_stop,
      &zephcc_service_release,
      &zephcc_service_set_callbacks,
      &zephcc_service_clear_callbacks,
      &zephcc_service_submit_provider_result,
      &zephcc_service_get_last_error,
      &zephcc_service_ios_airplay_start,
      &zephcc_service_ios_airplay_stop,
      &zephcc_service_ios_airplay_restart,
      &zephcc_service_ios_airplay_disconnect_peer,
      &zephcc_service_ios_airplay_report_decoder_unavailable,
      &zephcc_service_ios_airplay_get_platform_capabilities,
      &zephcc_result_message,
  };
}

}  // namespace castlane_sdk_ios_airplay
