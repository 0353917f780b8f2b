#include "sdkAdapter/dlna/castlane_sdk_dlna_receiver_session_adapter.h"

#include <QUuid>

namespace castlane_sdk_dlna {

namespace {
enum PlayerCommand : uint32_t { kOpen = 0, kSwitch = 1, kPlay = 2, kPause = 3, kSeek = 4, kStop = 5 };
enum FeedbackKind : int { kLoaded = 0, kMediaInfo = 1, kFinished = 2 };
}  // namespace

CastlaneSdkDlnaReceiverSessionAdapter::CastlaneSdkDlnaReceiverSessionAdapter(QString sessionId, QString rendererId,
                                                                             QObject* parent)
    : QObject(parent), sessionId_(std::move(sessionId)), rendererId_(std::move(rendererId)) {
  device_.deviceType = 3;
  device_.deviceId = rendererId_;
  device_.identityText = rendererId_;
  device_.connectSessionID = QUuid::createUuid().toString(QUuid::WithoutBraces);
  device_.connectType = CastScreen::Dlna;
}

void CastlaneSdkDlnaReceiverSessionAdapter::updateMetadata(const QString& title, const QString& artist,
                                                           const QString& albumArtUri) {
  device_.deviceName = title;
  emit signalMetadata(title, artist, albumArtUri);
  emit signalTargetDeviceChanged(device_);
}

void CastlaneSdkDlnaReceiverSessionAdapter::dispatchPlayerCommand(uint32_t command, const QString& uri,
                                                                  qint64 positionMs, quint64 generation) {
  updateGeneration(generation);
  switch (command) {
    case kOpen:
      currentUri_ = uri;
      emit signalMediaUrl(uri);
      break;
    case kSwitch:
      currentUri_ = uri;
      emit signalSwitchUrl(uri);
      break;
    case kPlay: emit signalPlay(); break;
    case kPause: emit signalPause(); break;
    case kSeek: emit signalSeek(static_cast<double>(positionMs)); break;
    case kStop: emit signalStop(); break;
    default: break;
  }
}

void CastlaneSdkDlnaReceiverSessionAdapter::updateGeneration(quint64 generation) {
  if (generation != 0) generation_ = generation;
}

void CastlaneSdkDlnaReceiverSessionAdapter::finishFromSdk() {
  if (finishing_) return;
  finishing_ = true;
  emit signalFinished();
}

void CastlaneSdkDlnaReceiverSessionAdapter::emitFeedback(int kind, const QString& uri, qint64 durationMs,
                                                         qint64 positionMs, int playState) {
  emit signalPlayerFeedback(DlnaPlayerFeedback{sessionId_, generation_, kind, uri, durationMs, positionMs, playState});
}

void CastlaneSdkDlnaReceiverSessionAdapter::reportLoaded(const QString& uri) { emitFeedback(kLoaded, uri, 0, 0, 0); }

void CastlaneSdkDlnaReceiverSessionAdapter::reportMediaInfo(qlonglong durationMs, qlonglong positionMs, int playState) {
  emitFeedback(kMediaInfo, QString(), durationMs, positionMs, playState);
}

void CastlaneSdkDlnaReceiverSessionAdapter::reportFinished() { emitFeedback(kFinished, QString(), 0, 0, 0); }

void CastlaneSdkDlnaReceiverSessionAdapter::reportMediaError(int appCompatibleCode) {
  if (finishing_) return;
  reportFinished();
  emit signalDisconnectRequested(
      DlnaReceiverDisconnect{sessionId_, generation_, appCompatibleCode, true, QStringLiteral("dlna-media-error")});
}

void CastlaneSdkDlnaReceiverSessionAdapter::requestClose(CastScreen::CastScreenCloseFlag /*closeFlag*/) {
  requestClose();
}

void CastlaneSdkDlnaReceiverSessionAdapter::requestClose() {
  if (finishing_ || closeRequested_) return;
  closeRequested_ = true;
  emit signalCloseRequested(DlnaCloseRequest{sessionId_, generation_});
}

void CastlaneSdkDlnaReceiverSessionAdapter::reportOrientation(int /*orientation*/) {}

}  // namespace castlane_sdk_dlna
