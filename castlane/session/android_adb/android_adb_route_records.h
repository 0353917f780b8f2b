#ifndef CASTLANE_SESSION_ANDROID_ADB_ANDROID_ADB_ROUTE_RECORDS_H
#define CASTLANE_SESSION_ANDROID_ADB_ANDROID_ADB_ROUTE_RECORDS_H

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "core/records/event_record.h"
#include "zephcc/zephcc.h"

// The records a debug-bridge session exchanges with the debug-bridge runtime.
namespace zephcc::session::android_adb {

// The phone-side helper the route pushes and starts. These must match the helper app that ships
// with the product.
inline constexpr char kHelperPackageId[] = "com.zephlumiray.helper";
inline constexpr char kHelperVersion[] = "2.3.4";
inline constexpr char kHelperSocketName[] = "zeph-adbserver";
inline constexpr char kHelperRemoteDirectory[] = "/data/local/tmp/";
inline constexpr char kHelperServerClass[] = "com.zephlumiray.Castlet";
inline constexpr char kHelperLaunchComponent[] =
    "com.zephlumiray.helper/com.zephlumiray.helper.ui.LaunchActivity";

// What the debug-bridge runtime hands to the request's connect-timeout handler.
struct AndroidAdbConnectTimeoutEvent {
  std::string sessionId;
  std::string sessionKey;
  std::string deviceId;
  std::string deviceKey;
  std::string routeKey;  // the device key again, as the request's fifth text carries it
  std::string adbSerial;
  std::uint32_t state = 0;
  zephcc::core::ResultRecord result;
};

using AndroidAdbConnectTimeoutHandler = std::function<void(const AndroidAdbConnectTimeoutEvent&)>;

// The first encode configuration the route sends to the helper.
struct AndroidAdbInitialEncodeConfig {
  std::uint32_t version = 0;
  const std::uint8_t* launchData = nullptr;  // points into the request's own launchData
  std::uint64_t launchDataSize = 0;
  std::uint64_t value = 0;
  std::uint32_t videoParamD = 0;
  std::uint32_t videoParamE = 0;
  std::uint32_t videoParamA = 0;
  std::uint32_t reserved0 = 0;
  std::uint32_t videoParamB = 0;
  std::uint32_t videoParamC = 0;
  std::array<std::uint8_t, 8> reserved1{};
};

// The fields of the debug-bridge start request, in the runtime's field order.
struct AndroidAdbRouteOrchestrationFields {
  std::string sessionId;
  std::string sessionKey;
  std::string deviceId;
  std::string deviceKey;
  std::string routeKey;
  std::string deviceIdentity;  // device key, or device id when there is none
  std::string adbSerial;
  bool driverInstalled = false;
  std::string adbToolPath;
  std::string helperPackageId = kHelperPackageId;
  std::string helperVersion = kHelperVersion;
  std::string resourcePath;
  std::string workDirectory;
  std::string archivePassword;  // secret of the host: never logged
  std::string helperSocketName = kHelperSocketName;
  std::string helperRemoteDirectory = kHelperRemoteDirectory;
  std::string instanceTag;
  std::string helperServerClass = kHelperServerClass;
  std::uint16_t helperValueA = 1000;
  std::uint32_t helperValueB = 0;
  std::uint32_t helperValueC = 20;
  std::string helperLaunchComponent = kHelperLaunchComponent;
  std::string deviceName;
  std::string deviceRemark;
  std::string publicIp;
  std::string publicIpAddress;
  std::string programVersion;
  std::string connectCode;
  std::uint32_t clientPlatform = 0;
  std::string userId;
  std::string userToken;  // secret of the signed-in user: never logged
  std::uint64_t startTime = 0;
  std::string extraTextA;
  std::string extraTextB;
  std::string deviceDisplayName;
  std::string deviceGuid;
  std::array<std::uint8_t, 32> mediaQuality{};
  AndroidAdbInitialEncodeConfig encodeConfig;
  std::vector<std::uint8_t> launchData;
  std::uint32_t videoParamB = 0;
  std::uint32_t videoParamC = 0;
  std::array<std::uint8_t, 8> reserved0{};
  std::uint32_t videoParamD = 0;
  std::uint32_t videoParamE = 0;
  std::array<std::uint8_t, 16> reserved1{};
  bool hasLaunchData = false;
  AndroidAdbConnectTimeoutHandler connectTimeoutHandler;

};

// Start request of the debug-bridge runtime. A copy points its encode configuration at its own
// launch data, never at the original's.
struct AndroidAdbRouteOrchestrationRequest : AndroidAdbRouteOrchestrationFields {
  AndroidAdbRouteOrchestrationRequest() = default;
  AndroidAdbRouteOrchestrationRequest(const AndroidAdbRouteOrchestrationRequest& other)
      : AndroidAdbRouteOrchestrationFields(other) {
    PointEncodeConfigAtLaunchData();
  }
  AndroidAdbRouteOrchestrationRequest& operator=(const AndroidAdbRouteOrchestrationRequest& other) {
    AndroidAdbRouteOrchestrationFields::operator=(other);
    PointEncodeConfigAtLaunchData();
    return *this;
  }
  AndroidAdbRouteOrchestrationRequest(AndroidAdbRouteOrchestrationRequest&&) = default;
  AndroidAdbRouteOrchestrationRequest& operator=(AndroidAdbRouteOrchestrationRequest&&) = default;
  ~AndroidAdbRouteOrchestrationRequest() = default;

  // Points the encode configuration at this request's launch data (null when there is none).
  void PointEncodeConfigAtLaunchData() {
    encodeConfig.launchData = launchData.empty() ? nullptr : launchData.data();
    encodeConfig.launchDataSize = launchData.size();
  }
};

// A ready-made event that the runtime hands back with its result.
struct AndroidAdbReadyEvent {
  bool present = false;
  zephcc_event_t event{};
};

// Result of a route orchestration run, kept by the session.
struct AndroidAdbRouteOrchestrationResult {
  std::uint32_t resultCode = 0;
  std::uint32_t detailCode = 0;
  std::uint32_t state = 0;
  std::string sessionId;
  std::string peerKey;  // the event's second text
  // The route identity texts after the first (slots 1 to 7 of the event's facts).
  std::array<std::string, 7> identityTexts;
  std::string deviceText;
  std::string secondText;
  std::string thirdText;
  std::uint16_t numberA = 0;
  std::uint8_t flag = 0;
  std::uint16_t numberB = 0;
  std::string resultText;  // the report's text at offset 1328
  std::optional<zephcc::core::ResultRecord> error;
  std::array<AndroidAdbReadyEvent, 2> readyEvents;
};

// What a debug-bridge stop or cancel asks the runtime to clean up.
struct AndroidAdbStopRequest {
  std::string sessionId;
  std::string sessionKey;
  std::string deviceId;
  std::string deviceKey;
  std::string deviceText;
  std::string secondText;
  std::string adbToolPath;
  std::string thirdText;
  std::uint16_t numberA = 0;
  std::uint8_t flag = 0;
  std::uint16_t numberB = 0;
  std::uint32_t reason = 0;  // 0 stop, 1 cancel
};

// Clean-up result of a stop (state 10) or cancel (state 12).
struct AndroidAdbCleanupResult {
  std::uint32_t resultCode = 0;
  std::uint32_t state = 10;
  std::uint64_t factA = 0;
  std::uint32_t factB = 0;
  std::uint16_t factC = 0;
  std::uint32_t factD = 0;
  std::string textA;
  std::string textB;
};

}  // namespace zephcc::session::android_adb

#endif  // CASTLANE_SESSION_ANDROID_ADB_ANDROID_ADB_ROUTE_RECORDS_H
