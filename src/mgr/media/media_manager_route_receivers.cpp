// How each route's receiver is built: created with no parent, then initialised; what a failed
// start leaves behind differs by route.

#include "mgr/media/media_manager.h"
#include "mgr/wired_cast_screen_maneger.h"
#include "network/receiver_dlna/receiver_dlna.h"
#include "network/receiver_ios_wired/receiver_ios_wired.h"
#include "network/receiver_ios_wireless/receiver_ios_wireless.h"
#include "sdkAdapter/iosWired/castlane_sdk_ios_wired_receiver_session_adapter.h"
#include "network/receiver_rtmp/receiver_rtmp.h"

MediaManager::RouteReceiverStarters MediaManager::routeReceivers() {
  RouteReceiverStarters starters;
  // A failed AirPlay start is finished: the receiver marks its peer gone, clears and closes.
  starters.airPlay = [](castlane_sdk_ios_airplay::CastlaneSdkIosAirPlayReceiverSessionAdapter* adapter,
                        const CastScreen::TargetDevice& device) {
    auto* receiver = new ReceiverIOSWireless;
    if (receiver->init(adapter, device)) return true;
    receiver->onFinished();
    return false;
  };
  // The adapter goes with the iOS wired receiver: a failed start deletes both.
  starters.iosWired = [](castlane_sdk_ios_wired::CastlaneSdkIosWiredReceiverSessionAdapter* adapter) {
    auto* receiver = new ReceiverIOSWired;
    adapter->setParent(receiver);
    if (receiver->init(adapter)) return true;
    delete receiver;
    return false;
  };
  // The DLNA receiver handles its own failure.
  starters.dlna = [](castlane_sdk_dlna::CastlaneSdkDlnaReceiverSessionAdapter* adapter) {
    auto* receiver = new ReceiverDLNA;
    receiver->init(adapter);
  };
  // The adapter goes with the RTMP receiver, which handles its own failure.
  starters.rtmp = [](castlane_sdk_rtmp::CastlaneSdkRtmpReceiverSessionAdapter* adapter) {
    auto* receiver = new ReceiverRTMP;
    adapter->setParent(receiver);
    const WiredCastScreenManeger* wired = WiredCastScreenManeger::getInstance();
    receiver->init(adapter, wired->rtmpServiceConfig(), wired->rtmpUiState().port);
  };
  return starters;
}
