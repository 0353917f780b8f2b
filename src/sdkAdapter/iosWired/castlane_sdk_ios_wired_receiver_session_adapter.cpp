#include "sdkAdapter/iosWired/castlane_sdk_ios_wired_receiver_session_adapter.h"

namespace castlane_sdk_ios_wired {

bool CastlaneSdkIosWiredReceiverSessionAdapter::configure(
    const IosWiredReceiverInitialization& initialization) {
  if (configured_.load() || initialization.deviceId.isEmpty()) return false;
  initialization_ = initialization;
  configured_.store(true);
  return true;
}

void CastlaneSdkIosWiredReceiverSessionAdapter::requestClose(CastScreen::CastScreenCloseFlag flag) {
  emit signalCloseRequested(initialization_.deviceId, flag);
}

void CastlaneSdkIosWiredReceiverSessionAdapter::requestVideoOrientation(int orientation) {
  emit signalVideoOrientationRequested(initialization_.deviceId, orientation);
}

void CastlaneSdkIosWiredReceiverSessionAdapter::requestMediaError(int error) {
  emit signalMediaErrorRequested(initialization_.deviceId, error);
}

}  // namespace castlane_sdk_ios_wired
