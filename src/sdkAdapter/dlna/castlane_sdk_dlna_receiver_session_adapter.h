#ifndef ZEPH_SDKADAPTER_DLNA_CASTLANE_SDK_DLNA_RECEIVER_SESSION_ADAPTER_H
#define ZEPH_SDKADAPTER_DLNA_CASTLANE_SDK_DLNA_RECEIVER_SESSION_ADAPTER_H

#include <QObject>
#include <QString>

#include "sdkAdapter/dlna/castlane_sdk_dlna_types.h"
#include "zephcc/zephcc.h"

namespace castlane_sdk_dlna {

// One DLNA session as its receiver sees it: which URL to open and when to play, pause, seek,
// stop or finish; the receiver's reports go back as feedback and requests.
class CastlaneSdkDlnaReceiverSessionAdapter : public QObject {
  Q_OBJECT

 public:
  CastlaneSdkDlnaReceiverSessionAdapter(QString sessionId, QString rendererId, QObject* parent = nullptr);

  QString sessionId() const { return sessionId_; }
  QString rendererId() const { return rendererId_; }
  quint64 generation() const { return generation_; }
  QString currentUri() const { return currentUri_; }
  CastScreen::TargetDevice targetDevice() const { return device_; }
  bool finishingFromSdk() const { return finishing_; }

  // Called by the media bridge.
  void updateMetadata(const QString& title, const QString& artist, const QString& albumArtUri);
  void dispatchPlayerCommand(uint32_t command, const QString& uri, qint64 positionMs, quint64 generation);
  void updateGeneration(quint64 generation);
  void finishFromSdk();

 public slots:
  void reportLoaded(const QString& uri);
  void reportMediaInfo(qlonglong durationMs, qlonglong positionMs, int playState);
  void reportFinished();
  void reportMediaError(int appCompatibleCode);
  void requestClose(CastScreen::CastScreenCloseFlag closeFlag);
  void requestClose();
  void reportOrientation(int orientation);

 signals:
  void signalMediaUrl(QString uri);
  void signalMetadata(QString title, QString artist, QString albumArtUri);
  void signalPlay();
  void signalPause();
  void signalStop();
  void signalSeek(double positionMs);
  void signalSwitchUrl(QString uri);
  void signalFinished();
  void signalTargetDeviceChanged(CastScreen::TargetDevice device);
  void signalPlayerFeedback(castlane_sdk_dlna::DlnaPlayerFeedback feedback);
  void signalDisconnectRequested(castlane_sdk_dlna::DlnaReceiverDisconnect disconnect);
  void signalCloseRequested(castlane_sdk_dlna::DlnaCloseRequest request);

 private:
  void emitFeedback(int kind, const QString& uri, qint64 durationMs, qint64 positionMs, int playState);

  const QString sessionId_;
  const QString rendererId_;
  quint64 generation_ = 0;
  QString currentUri_;
  CastScreen::TargetDevice device_;
  bool finishing_ = false;
  bool closeRequested_ = false;
};

}  // namespace castlane_sdk_dlna

Q_DECLARE_METATYPE(castlane_sdk_dlna::CastlaneSdkDlnaReceiverSessionAdapter*)

#endif  // ZEPH_SDKADAPTER_DLNA_CASTLANE_SDK_DLNA_RECEIVER_SESSION_ADAPTER_H
