#ifndef ZEPH_SDKADAPTER_IOSWIRED_CASTLANE_SDK_IOS_WIRED_RECEIVER_SESSION_ADAPTER_H
#define ZEPH_SDKADAPTER_IOSWIRED_CASTLANE_SDK_IOS_WIRED_RECEIVER_SESSION_ADAPTER_H

#include <QByteArray>
#include <QObject>

#include <atomic>

#include "sdkAdapter/iosWired/ios_wired_receiver_initialization.h"
#include "services/cast_screen_service_common/cast_screen_types.h"
#include "zephcc/zephcc.h"

namespace castlane_sdk_ios_wired {

// One iOS wired session as its receiver sees it: turns the session's library events into media
// signals (emitted on the library's thread) and carries the receiver's requests back.
class CastlaneSdkIosWiredReceiverSessionAdapter : public QObject {
  Q_OBJECT

 public:
  explicit CastlaneSdkIosWiredReceiverSessionAdapter(QObject* parent = nullptr);

  bool configure(const IosWiredReceiverInitialization& initialization);
  bool acceptsEvent(const zephcc_event_t& event) const;
  bool handleSdkEvent(const zephcc_event_t& event);
  bool handleMediaEvent(const zephcc_event_t& event);
  bool handleTerminalEvent();
  bool isConfigured() const { return configured_; }
  bool isTerminal() const { return terminal_; }
  // Set once by configure, read-only afterwards.
  IosWiredReceiverInitialization initialization() const { return initialization_; }
  // The media payload; empty when there is none or it is longer than a QByteArray may hold.
  static QByteArray copyPayload(const zephcc_event_t& event);

 public slots:
  void requestClose(CastScreen::CastScreenCloseFlag closeFlag);
  void requestVideoOrientation(int orientation);
  void requestMediaError(int error);
  void deliverLegacyAudioFormat(int channels, int sampleRate);
  void deliverLegacyAudioData(const char* buffer, int size);
  void deliverLegacyAudioEnd();
  void deliverLegacyAudioVolume(int value);
  void deliverLegacyAudioMetadata(const char* buffer, int size);
  void deliverLegacyAudioArtwork(const char* buffer, int size);
  void deliverLegacyAudioFlush();
  void deliverLegacyVideoData(const char* buffer, int size);
  void deliverLegacyVideoEnd();
  void finishLegacySession();

 signals:
  void signalInitAudioFormat(int channels, int sampleRate);
  void signalAudioData(QByteArray data);
  void signalAudioEnd();
  void signalAudioSetVolume(int value);
  void signalAudioMetadata(QByteArray data);
  void signalAudioArtwork(QByteArray data);
  void signalAudioFlush();
  void signalVideoData(QByteArray data);
  void signalVideoEnd();
  void signalSessionFinished();
  void signalCloseRequested(CastScreen::CastScreenCloseFlag closeFlag);
  void signalVideoOrientationRequested(int orientation);
  void signalMediaErrorRequested(int error);

 private:
  void finish();
  bool acceptsRequests() const { return configured_ && !terminal_; }

  IosWiredReceiverInitialization initialization_;
  std::atomic<bool> configured_{false};
  std::atomic<bool> terminal_{false};
  std::atomic<bool> closeRequested_{false};
  std::atomic<bool> audioFormatReady_{false};
};

}  // namespace castlane_sdk_ios_wired

#endif  // ZEPH_SDKADAPTER_IOSWIRED_CASTLANE_SDK_IOS_WIRED_RECEIVER_SESSION_ADAPTER_H
