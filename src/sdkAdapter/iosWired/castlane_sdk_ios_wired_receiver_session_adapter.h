#ifndef ZEPH_SDKADAPTER_IOSWIRED_CASTLANE_SDK_IOS_WIRED_RECEIVER_SESSION_ADAPTER_H
#define ZEPH_SDKADAPTER_IOSWIRED_CASTLANE_SDK_IOS_WIRED_RECEIVER_SESSION_ADAPTER_H

#include <QByteArray>
#include <QObject>
#include <QString>

#include <atomic>

#include "services/cast_screen_service_common/cast_screen_types.h"

namespace castlane_sdk_ios_wired {

// What the receiver of an iOS wired session is set up with.
struct IosWiredReceiverInitialization {
  QString deviceName;
  QString deviceId;
  QString deviceGuid;  // the session's id when the device has none
  int connectType = 4;
  int renderContextType = 4;
  int audioOffset = 20;
  int videoCodecId = 27;  // H.264
};

// One iOS wired session as its receiver sees it: H.264 chunks, the audio format and PCM,
// track metadata and the end of the session come in (on the library's callback thread);
// close, orientation and media error requests go out.
class CastlaneSdkIosWiredReceiverSessionAdapter : public QObject {
  Q_OBJECT

 public:
  explicit CastlaneSdkIosWiredReceiverSessionAdapter(QObject* parent = nullptr)
      : QObject(parent) {}

  bool configure(const IosWiredReceiverInitialization& initialization);
  bool isConfigured() const { return configured_.load(); }
  IosWiredReceiverInitialization initialization() const { return initialization_; }

 public slots:
  void requestClose(CastScreen::CastScreenCloseFlag flag);
  void requestVideoOrientation(int orientation);
  void requestMediaError(int error);

 signals:
  void signalInitAudioFormat(int channels, int sampleRate);
  void signalAudioData(QByteArray data);
  void signalAudioEnd();
  void signalAudioSetVolume(int volume);
  void signalAudioMetadata(QByteArray data);
  void signalAudioArtwork(QByteArray data);
  void signalAudioFlush();
  void signalVideoData(QByteArray data);
  void signalVideoEnd();
  void signalSessionFinished();
  void signalCloseRequested(QString deviceId, CastScreen::CastScreenCloseFlag flag);
  void signalVideoOrientationRequested(QString deviceId, int orientation);
  void signalMediaErrorRequested(QString deviceId, int error);

 private:
  IosWiredReceiverInitialization initialization_;
  std::atomic<bool> configured_{false};
};

}  // namespace castlane_sdk_ios_wired

#endif  // ZEPH_SDKADAPTER_IOSWIRED_CASTLANE_SDK_IOS_WIRED_RECEIVER_SESSION_ADAPTER_H
