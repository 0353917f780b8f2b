#ifndef ZEPH_SDKADAPTER_IOSAIRPLAY_CASTLANE_SDK_IOS_AIRPLAY_API_H
#define ZEPH_SDKADAPTER_IOSAIRPLAY_CASTLANE_SDK_IOS_AIRPLAY_API_H

#include "zephcc/zephcc.h"

namespace castlane_sdk_ios_airplay {

// The library functions the AirPlay route calls, replaceable by a test. Any entry may be null.
struct CastlaneSdkIosAirPlayRouteCutoverApi {
  decltype(&zephcc_service_create) serviceCreate = nullptr;
  decltype(&zephcc_service_start) serviceStart = nullptr;
  decltype(&zephcc_service_stop) serviceStop = nullptr;
  decltype(&zephcc_service_release) serviceRelease = nullptr;
  decltype(&zephcc_service_set_callbacks) serviceSetCallbacks = nullptr;
  decltype(&zephcc_service_clear_callbacks) serviceClearCallbacks = nullptr;
  decltype(&zephcc_service_submit_provider_result) serviceSubmitProviderResult = nullptr;
  decltype(&zephcc_service_get_last_error) serviceGetLastError = nullptr;
  decltype(&zephcc_service_ios_airplay_start) iosAirPlayStart = nullptr;
  decltype(&zephcc_service_ios_airplay_stop) iosAirPlayStop = nullptr;
  decltype(&zephcc_service_ios_airplay_restart) iosAirPlayRestart = nullptr;
  decltype(&zephcc_service_ios_airplay_disconnect_peer) iosAirPlayDisconnectPeer = nullptr;
  decltype(&zephcc_service_ios_airplay_report_decoder_unavailable) iosAirPlayReportDecoderUnavailable = nullptr;
  decltype(&zephcc_service_ios_airplay_get_platform_capabilities) iosAirPlayGetPlatformCapabilities = nullptr;
  decltype(&zephcc_result_message) libraryResultMessage = nullptr;

  // The table of the linked library.
  static CastlaneSdkIosAirPlayRouteCutoverApi library();
};

}  // namespace castlane_sdk_ios_airplay

#endif  // ZEPH_SDKADAPTER_IOSAIRPLAY_CASTLANE_SDK_IOS_AIRPLAY_API_H
