#ifndef ZEPH_SDKADAPTER_RTMP_CASTLANE_SDK_RTMP_API_H
#define ZEPH_SDKADAPTER_RTMP_CASTLANE_SDK_RTMP_API_H

#include "zephcc/zephcc.h"

namespace castlane_sdk_rtmp {

// The library functions the RTMP route calls, replaceable by a test. Any entry may be null.
struct CastlaneSdkRtmpApi {
  decltype(&zephcc_service_create) serviceCreate = nullptr;
  decltype(&zephcc_service_start) serviceStart = nullptr;
  decltype(&zephcc_service_stop) serviceStop = nullptr;
  decltype(&zephcc_service_release) serviceRelease = nullptr;
  decltype(&zephcc_service_set_callbacks) serviceSetCallbacks = nullptr;
  decltype(&zephcc_service_clear_callbacks) serviceClearCallbacks = nullptr;
  decltype(&zephcc_service_get_last_error) serviceGetLastError = nullptr;
  decltype(&zephcc_service_rtmp_get_platform_capabilities) rtmpGetPlatformCapabilities = nullptr;
  decltype(&zephcc_service_rtmp_start) rtmpStart = nullptr;
  decltype(&zephcc_service_rtmp_stop) rtmpStop = nullptr;
  decltype(&zephcc_service_rtmp_restart) rtmpRestart = nullptr;
  decltype(&zephcc_service_rtmp_close_session) rtmpCloseSession = nullptr;
  decltype(&zephcc_result_message) resultMessage = nullptr;

  // The table of the linked library.
  static CastlaneSdkRtmpApi library();
};

}  // namespace castlane_sdk_rtmp

#endif  // ZEPH_SDKADAPTER_RTMP_CASTLANE_SDK_RTMP_API_H
