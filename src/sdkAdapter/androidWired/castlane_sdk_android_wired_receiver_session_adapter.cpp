#include "sdkAdapter/androidWired/castlane_sdk_android_wired_receiver_session_adapter.h"

namespace castlane_sdk_android_wired {

CastlaneSdkAndroidWiredReceiverSessionAdapter::CastlaneSdkAndroidWiredReceiverSessionAdapter(QObject* parent)
    : QObject(parent) {
  qRegisterMetaType<proto::VideoPacket>("proto::VideoPacket");
  qRegisterMetaType<proto::AudioPacket>("proto::AudioPacket");
  qRegisterMetaType<proto::OtherCommand>("proto::OtherCommand");
  qRegisterMetaType<CastScreen::CastScreenCloseFlag>("CastScreen::CastScreenCloseFlag");
}

}  // namespace castlane_sdk_android_wired
