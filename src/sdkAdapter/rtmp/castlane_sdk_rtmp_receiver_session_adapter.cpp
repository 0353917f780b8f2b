#include "sdkAdapter/rtmp/castlane_sdk_rtmp_receiver_session_adapter.h"

#include <QDateTime>
#include <QUuid>

namespace castlane_sdk_rtmp {

namespace {
// Session states of the RTMP route as the manager counts them.
constexpr int32_t kStateAdmitting = 3;
constexpr int32_t kRtmpDeviceType = 6;
}  // namespace

CastlaneSdkRtmpReceiverSessionAdapter::CastlaneSdkRtmpReceiverSessionAdapter(
    QString sessionId, quint64 sessionGeneration, const QString& deviceName, QObject* parent)
    : QObject(parent), sessionId_(std::move(sessionId)), sessionGeneration_(sessionGeneration) {
  qRegisterMetaType<RtmpMediaPacket>("castlane_sdk_rtmp::RtmpMediaPacket");
  const QString name = deviceName.isEmpty() ? sessionId_ : deviceName;
  device_.deviceType = kRtmpDeviceType;
  device_.deviceId = sessionId_;
  device_.deviceName = name;
  device_.identityText = name;
  device_.connectSessionID = QUuid::createUuid().toString(QUuid::WithoutBraces);
  device_.connectType = CastScreen::Rtmp;
  device_.state = kStateAdmitting;
  device_.startTime = QDateTime::currentSecsSinceEpoch();
}

CastlaneSdkRtmpReceiverSessionAdapter::~CastlaneSdkRtmpReceiverSessionAdapter() { stopMediaPackets(); }

bool CastlaneSdkRtmpReceiverSessionAdapter::deliverPlaybackUrl(const QString& url) {
  if (terminalFromSdk_ || urlDelivered_ || url.isEmpty()) return false;
  urlDelivered_ = true;
  playbackUrl_ = url;
  emit signalPlaybackUrl(url);
  return true;
}

bool CastlaneSdkRtmpReceiverSessionAdapter::deliverMediaPacket(const zephcc_rtmp_media_packet_t& packet) {
  RtmpMediaPacket copy;
  copy.sessionId = sessionId_;
  copy.sessionGeneration = sessionGeneration_;
  copy.mediaType = packet.is_audio;
  copy.codec = packet.codec <= 11 ? static_cast<int32_t>(packet.codec) : 0;
  copy.codecName = packet.payload_text ? QString::fromUtf8(packet.payload_text) : QString();
  if (packet.data_size > 0 && packet.data != nullptr) {
    copy.payload = QByteArray(static_cast<const char*>(packet.data), static_cast<qsizetype>(packet.data_size));
  }
  copy.prefixSize = packet.number1;
  copy.dts = packet.number2;
  copy.pts = packet.number3;
  copy.flags = packet.last_number;
  emit signalMediaPacket(copy);
  return true;
}

bool CastlaneSdkRtmpReceiverSessionAdapter::submitLocalClose(zephcc_rtmp_close_reason_e reason) {
  if (terminalFromSdk_ || closeSubmitted_.exchange(true)) return false;
  emit signalCloseRequested(RtmpCloseRequest{sessionId_, sessionGeneration_, static_cast<int32_t>(reason)});
  return true;
}

bool CastlaneSdkRtmpReceiverSessionAdapter::finishFromSdk() {
  if (terminalFromSdk_.exchange(true)) return false;
  emit signalFinished();
  return true;
}

void CastlaneSdkRtmpReceiverSessionAdapter::reportUserClose() { submitLocalClose(ZEPHCC_RTMP_CLOSE_BY_HOST); }

void CastlaneSdkRtmpReceiverSessionAdapter::reportPlayerFinished() {
  submitLocalClose(ZEPHCC_RTMP_CLOSE_PLAYER_FINISHED);
}

void CastlaneSdkRtmpReceiverSessionAdapter::reportDecoderError(int appMediaErrorCode) {
  if (terminalFromSdk_ || closeSubmitted_) return;
  if (!mediaErrorReported_) {
    mediaErrorReported_ = true;
    emit signalMediaError(device_, appMediaErrorCode);
  }
  submitLocalClose(ZEPHCC_RTMP_CLOSE_DECODER_ERROR);
}

}  // namespace castlane_sdk_rtmp
