#ifndef ZEPH_TESTS_ROUTE_ADAPTERS_FAKE_RTMP_API_H
#define ZEPH_TESTS_ROUTE_ADAPTERS_FAKE_RTMP_API_H

// The RTMP route's library table over the scripted library.

#include "fake_castlane.h"
#include "sdkAdapter/rtmp/castlane_sdk_rtmp_api.h"

namespace fake_castlane {

inline castlane_sdk_rtmp::CastlaneSdkRtmpApi rtmpApi() {
  return castlane_sdk_rtmp::CastlaneSdkRtmpApi{
      &serviceCreate,    &serviceStart,       &serviceStop,   &serviceRelease, &serviceSetCallbacks,
      &serviceClearCallbacks, &serviceGetLastError, &rtmpCapabilities, &rtmpStart, &rtmpStop,
      &rtmpRestart,      &rtmpCloseSession,   &resultMessage};
}

}  // namespace fake_castlane

#endif  // ZEPH_TESTS_ROUTE_ADAPTERS_FAKE_RTMP_API_H
