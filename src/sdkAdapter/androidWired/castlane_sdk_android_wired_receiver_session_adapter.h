#ifndef ZEPH_SDKADAPTER_ANDROIDWIRED_CASTLANE_SDK_ANDROID_WIRED_RECEIVER_SESSION_ADAPTER_H
#define ZEPH_SDKADAPTER_ANDROIDWIRED_CASTLANE_SDK_ANDROID_WIRED_RECEIVER_SESSION_ADAPTER_H

#include <QObject>

#include <optional>

#include "sdkAdapter/androidWired/castlane_sdk_android_wired_types.h"
#include "services/cast_screen_service_common/cast_screen_types.h"

namespace castlane_sdk_android_wired {

// One Android wired session as its receiver sees it: packet signals out, requests back.
class CastlaneSdkAndroidWiredReceiverSessionAdapter : public QObject {
  Q_OBJECT

 public:
  explicit CastlaneSdkAndroidWiredReceiverSessionAdapter(QObject* parent = nullptr);

  void setInitialization(const AndroidWiredReceiverInitialization& initialization) { initialization_ = initialization; }
  bool hasInitialization() const { return initialization_.has_value(); }
  // Valid once hasInitialization() is true.
  const AndroidWiredReceiverInitialization& initialization() const { return *initialization_; }

 signals:
  void signalVideoData(const proto::VideoPacket& packet);
  void signalAudioData(const proto::AudioPacket& packet);
  void signalOtherCommand(const proto::OtherCommand& otherCommand);
  void signalSessionFinished();
  void signalCloseRequested(CastScreen::CastScreenCloseFlag closeFlag);
  void signalOtherCommandRequested(const proto::OtherCommand& otherCommand);
  void signalVideoOrientationRequested(int orientation);
  void signalMediaErrorRequested(int error);

 public slots:
  void requestClose(CastScreen::CastScreenCloseFlag closeFlag) { emit signalCloseRequested(closeFlag); }
  void requestOtherCommand(const proto::OtherCommand& otherCommand) { emit signalOtherCommandRequested(otherCommand); }
  void requestVideoOrientation(int orientation) { emit signalVideoOrientationRequested(orientation); }
  void requestMediaError(int error) { emit signalMediaErrorRequested(error); }

 private:
  std::optional<AndroidWiredReceiverInitialization> initialization_;
};

}  // namespace castlane_sdk_android_wired

Q_DECLARE_METATYPE(castlane_sdk_android_wired::CastlaneSdkAndroidWiredReceiverSessionAdapter*)

#endif  // ZEPH_SDKADAPTER_ANDROIDWIRED_CASTLANE_SDK_ANDROID_WIRED_RECEIVER_SESSION_ADAPTER_H
