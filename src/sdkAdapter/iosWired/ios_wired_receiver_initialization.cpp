#include "sdkAdapter/iosWired/ios_wired_receiver_initialization.h"

namespace castlane_sdk_ios_wired {

namespace {

constexpr int32_t kIosWiredConnectType = 4;
constexpr int32_t kRenderContextType = 4;
constexpr int32_t kRenderContextArgument = 3;
constexpr int32_t kAudioOffset = 20;
constexpr int32_t kH264CodecId = 27;  // FFmpeg's codec list

}  // namespace

bool buildReceiverInitialization(const CastScreen::TargetDevice& device, const QString& sessionId,
                                 IosWiredReceiverInitialization* out) {
  if (out == nullptr || sessionId.isEmpty() || device.deviceId.isEmpty()) return false;
  *out = IosWiredReceiverInitialization{sessionId,
                                        device.deviceName,
                                        device.deviceId,
                                        device.connectSessionID.isEmpty() ? sessionId : device.connectSessionID,
                                        kIosWiredConnectType,
                                        kRenderContextType,
                                        kRenderContextArgument,
                                        kAudioOffset,
                                        kH264CodecId};
  return true;
}

bool buildReceiverInitialization(const UsbDeviceTypes::DeviceInfo& device, const QString& sessionId,
                                 IosWiredReceiverInitialization* out) {
  if (!buildReceiverInitialization(static_cast<const CastScreen::TargetDevice&>(device), sessionId, out)) return false;
  out->deviceName = !device.deviceName.isEmpty()           ? device.deviceName
                    : !device.secondAlternateName.isEmpty() ? device.secondAlternateName
                                                            : device.alternateName;
  return true;
}

bool buildReceiverInitialization(const IosWiredSdkStartRequest& request, IosWiredReceiverInitialization* out) {
  return buildReceiverInitialization(request.device, request.sessionId, out);
}

bool buildReceiverInitializationOperations(const IosWiredReceiverInitialization& initialization,
                                           QList<IosWiredReceiverInitOperation>* out) {
  if (out == nullptr || initialization.sessionId.isEmpty() || initialization.deviceId.isEmpty()) return false;
  *out = {{0, 0, 0},
          {1, 0, 0},
          {2, 0, 0},
          {3, 0, 0},
          {4, 0, 0},
          {5, initialization.connectType, 0},
          {6, initialization.renderContextType, initialization.renderContextArgument},
          {7, 0, 0},
          {8, 0, 0},
          {9, initialization.audioOffset, 0},
          {10, initialization.videoCodecId, 0}};
  return true;
}

}  // namespace castlane_sdk_ios_wired
