#ifndef ZEPH_SDKADAPTER_IOSWIRED_CASTLANE_SDK_IOS_WIRED_API_H
#define ZEPH_SDKADAPTER_IOSWIRED_CASTLANE_SDK_IOS_WIRED_API_H

#include "zephcc/zephcc.h"

namespace castlane_sdk_ios_wired {

// The library functions the iOS wired route calls, replaceable by a test. Any entry may be null.
struct CastlaneSdkIosWiredRouteCutoverApi {
  decltype(&zephcc_service_create) serviceCreate = nullptr;
  decltype(&zephcc_service_start) serviceStart = nullptr;
  decltype(&zephcc_service_stop) serviceStop = nullptr;
  decltype(&zephcc_service_release) serviceRelease = nullptr;
  decltype(&zephcc_service_set_callbacks) serviceSetCallbacks = nullptr;
  decltype(&zephcc_service_clear_callbacks) serviceClearCallbacks = nullptr;
  decltype(&zephcc_session_create) sessionCreate = nullptr;
  decltype(&zephcc_session_start) sessionStart = nullptr;
  decltype(&zephcc_session_stop) sessionStop = nullptr;
  decltype(&zephcc_session_cancel) sessionCancel = nullptr;
  decltype(&zephcc_session_destroy) sessionDestroy = nullptr;
  decltype(&zephcc_result_message) libraryResultMessage = nullptr;

  // The table of the linked library.
  static CastlaneSdkIosWiredRouteCutoverApi library();
};

}  // namespace castlane_sdk_ios_wired

#endif  // ZEPH_SDKADAPTER_IOSWIRED_CASTLANE_SDK_IOS_WIRED_API_H
