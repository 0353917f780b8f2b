#ifndef ZEPH_SDKADAPTER_IOSAIRPLAY_CASTLANE_SDK_IOS_AIRPLAY_RECEIVER_SESSION_ADAPTER_H
#define ZEPH_SDKADAPTER_IOSAIRPLAY_CASTLANE_SDK_IOS_AIRPLAY_RECEIVER_SESSION_ADAPTER_H

#include <QByteArray>
#include <QObject>
#include <QString>

#include <atomic>

#include "sdkAdapter/iosAirplay/castlane_sdk_ios_airplay_types.h"
#include "zephcc/zephcc.h"

namespace castlane_sdk_ios_airplay {

// One AirPlay session as its receiver sees it: codec, size, video and audio packets, audio
// metadata and the end of the session come in; close, decoder and media errors go out.
class CastlaneSdkIosAirPlayReceiverSessionAdapter : public QObject {
  Q_OBJECT

 public:
  explicit CastlaneSdkIosAirPlayReceiverSessionAdapter(QObject* parent = nullptr);

  bool configure(const IosAirPlayAdmissionFacts& facts, const CastScreen::TargetDevice& device);
  bool handleSdkEvent(const zephcc_event_t& event);
  bool acceptsEvent(const zephcc_event_t& event) const;
  bool handleTerminalEvent(const zephcc_event_t& event);
  bool handleMediaEvent(const zephcc_event_t& event);
  bool isConfigured() const { return configured_; }
  bool isTerminal() const { return terminal_; }
  bool locallyClosed() const { return locallyClosed_; }
  IosAirPlayReceiverInitialization initialization() const { return initialization_; }
  QString sessionId() const { return initialization_.sessionId; }
  void updateCastMode(int castMode);

 public slots:
  void requestClose();
  void reportDecoderUnavailable(int appCompatibleCode);
  void finishForRouteStop();
  void requestMediaError(int error);

 signals:
  void signalVideoCodec(int codec);
  void signalVideoSize(float sourceWidth, float sourceHeight, float displayWidth, float displayHeight);
  void signalVideoPaused();
  void signalVideoResumed();
  void signalVideoData(QByteArray data);
  void signalVideoEnded();
  void signalAudioInitialize(int codec);
  void signalAudioData(int codec, QByteArray data);
  void signalAudioEnd();
  void signalAudioFlush();
  void signalAudioSetVolume(float value);
  void signalAudioMetadata(QByteArray data);
  void signalAudioArtwork(QByteArray data);
  void signalAudioProgress(uint start, uint current, uint end);
  void signalCastModeChanged(int castMode);
  void signalReceiverError(int appCompatibleCode, QString message);
  void signalSessionFinished();
  void signalCloseRequested(QString sessionId);
  void signalDecoderUnavailableRequested(QString sessionId, int appCompatibleCode);
  void signalMediaErrorRequested(QString sessionId, CastScreen::TargetDevice device, int error);

 private:
  bool live() const { return configured_ && !terminal_; }
  void changeCastMode(uint32_t mode);

  IosAirPlayReceiverInitialization initialization_;
  std::atomic<bool> configured_{false};
  std::atomic<bool> terminal_{false};
  std::atomic<bool> locallyClosed_{false};
  std::atomic<uint32_t> castMode_{0};
  std::atomic<uint32_t> videoCodec_{0};
};

}  // namespace castlane_sdk_ios_airplay

Q_DECLARE_METATYPE(castlane_sdk_ios_airplay::CastlaneSdkIosAirPlayReceiverSessionAdapter*)

#endif  // ZEPH_SDKADAPTER_IOSAIRPLAY_CASTLANE_SDK_IOS_AIRPLAY_RECEIVER_SESSION_ADAPTER_H
