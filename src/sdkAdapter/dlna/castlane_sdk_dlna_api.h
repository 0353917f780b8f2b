#ifndef ZEPH_SDKADAPTER_DLNA_CASTLANE_SDK_DLNA_API_H
#define ZEPH_SDKADAPTER_DLNA_CASTLANE_SDK_DLNA_API_H

#include "zephcc/zephcc.h"

namespace castlane_sdk_dlna {

// The library functions the DLNA route calls, replaceable by a test. Any entry may be null.
struct CastlaneSdkDlnaRouteCutoverApi {
  decltype(&zephcc_service_create) serviceCreate = nullptr;
  decltype(&zephcc_service_start) serviceStart = nullptr;
  decltype(&zephcc_service_stop) serviceStop = nullptr;
  decltype(&zephcc_service_release) serviceRelease = nullptr;
  decltype(&zephcc_service_set_callbacks) serviceSetCallbacks = nullptr;
  decltype(&zephcc_service_clear_callbacks) serviceClearCallbacks = nullptr;
  decltype(&zephcc_service_submit_provider_result) serviceSubmitProviderResult = nullptr;
  decltype(&zephcc_service_get_last_error) serviceGetLastError = nullptr;
  decltype(&zephcc_service_dlna_get_platform_capabilities) dlnaGetPlatformCapabilities = nullptr;
  decltype(&zephcc_service_dlna_start) dlnaStart = nullptr;
  decltype(&zephcc_service_dlna_stop) dlnaStop = nullptr;
  decltype(&zephcc_service_dlna_restart) dlnaRestart = nullptr;
  decltype(&zephcc_service_dlna_start_session) dlnaStartSession = nullptr;
  decltype(&zephcc_service_dlna_submit_player_feedback) dlnaSubmitPlayerFeedback = nullptr;
  decltype(&zephcc_service_dlna_close_session) dlnaCloseSession = nullptr;
  decltype(&zephcc_service_dlna_external_policy_disconnect) dlnaExternalPolicyDisconnect = nullptr;
  decltype(&zephcc_result_message) libraryResultMessage = nullptr;

  // The table of the linked library.
  static CastlaneSdkDlnaRouteCutoverApi library();
};

}  // namespace castlane_sdk_dlna

#endif  // ZEPH_SDKADAPTER_DLNA_CASTLANE_SDK_DLNA_API_H
