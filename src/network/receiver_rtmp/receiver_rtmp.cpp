#include "network/receiver_rtmp/receiver_rtmp.h"

#include <QMutexLocker>

#include "av/av_media_process.h"
#include "base/log_msg.h"
#include "sdkAdapter/rtmp/castlane_sdk_rtmp_receiver_session_adapter.h"

namespace {

constexpr int kRouteInternalError = 59018;
constexpr int kMediaErrorBase = 58004;

}  // namespace

ReceiverRTMP::ReceiverRTMP(QObject* parent) : ReceiverObject(parent) {}

ReceiverRTMP::~ReceiverRTMP() {
  // The adapter is a child and would go only after this object's members; a packet in flight
  // is waited for here, while the packet lock and the media process still exist.
  if (adapter_ != nullptr) adapter_->stopMediaPackets();
}

void ReceiverRTMP::init(Adapter* adapter, const castlane_sdk_rtmp::RtmpServiceConfig& config,
                        quint32 servicePort) {
  if (adapter == nullptr) return;
  adapter_ = adapter;
  adapter->setParent(this);
  servicePort_ = servicePort;
  packetPlayback_ = config.deliveryMode == 0;
  setRtmpPacketPlayback(packetPlayback_);
  if (packetPlayback_) {
    connect(adapter, &Adapter::signalMediaPacket, this, &ReceiverRTMP::handleMediaPacket,
            Qt::DirectConnection);
  } else {
    connect(adapter, &Adapter::signalPlaybackUrl, this, &ReceiverRTMP::openPlaybackUrl);
  }
  connect(adapter, &Adapter::signalFinished, this, &ReceiverRTMP::finishFromSdk);
  const CastScreen::TargetDevice device = adapter->targetDevice();
  setDeviceName(device.deviceName);
  setDeviceID(device.deviceId);
  setDeviceGuid(device.identityText);
  setDeviceConnectType(device.connectType);
  if (!packetPlayback_) return;
  {
    QMutexLocker locker(&packetLock_);
    gate_.accept(adapter->sessionId(), adapter->sessionGeneration());
  }
  startPacketPlayback();
}

void ReceiverRTMP::connectProcessSignals(bool urlMode) {
  const auto unique = static_cast<Qt::ConnectionType>(Qt::QueuedConnection | Qt::UniqueConnection);
  connect(this, &ReceiverObject::sig_error, this, &ReceiverRTMP::handleDecoderError, unique);
  if (urlMode && mediaProcess() != nullptr) {
    connect(mediaProcess(), &AVMediaProcess::filePlayFinished, this,
            &ReceiverRTMP::handlePlayerFinished, unique);
  }
}

void ReceiverRTMP::startPacketPlayback() {
  if (!packetPlayback_ || hasMediaProcess()) return;
  {
    QMutexLocker locker(&packetLock_);
    gate_.restart();
  }
  createWindow(RenderContextRTMP, 1, true);
  connectProcessSignals(false);
  init();
  QMutexLocker locker(&packetLock_);
  gate_.setAccepting(true);
}

void ReceiverRTMP::handleMediaPacket(const castlane_sdk_rtmp::RtmpMediaPacket& packet) {
  if (!packetPlayback_) return;
  QMutexLocker locker(&packetLock_);
  const RtmpPacketGate::Decision decision = gate_.decide(packet);
  if (decision.kind == RtmpPacketGate::Decision::Drop) return;
  const auto* bytes = reinterpret_cast<const unsigned char*>(packet.payload.constData());
  const int size = static_cast<int>(packet.payload.size());
  if (decision.kind == RtmpPacketGate::Decision::Audio) {
    if (decision.codecIdToSet != 0) setAudioCodecID(decision.codecIdToSet);
    pushAudioPacket(0, bytes, size, false);
  } else {
    if (decision.codecIdToSet != 0) setVideoCodecID(decision.codecIdToSet);
    pushVideoPacket(0, bytes, size);
  }
}

void ReceiverRTMP::openPlaybackUrl(const QString& url) {
  if (packetPlayback_ || url.isEmpty() || hasMediaProcess()) return;
  const QString rewritten = rewriteRtmpPlaybackUrl(url, servicePort_);
  createWindow(RenderContextRTMP, 1, true);
  connectProcessSignals(true);
  // Only the local service's own stream is pulled.
  if (isLocalRtmpPlaybackUrl(rewritten, servicePort_)) {
    mediaProcess()->openUrl(rewritten);
  } else {
    LOG(ERROR) << "ReceiverRTMP refused a playback URL outside the local service";
    mediaProcess()->reportError(1);
  }
  init();
}

void ReceiverRTMP::finishFromSdk() {
  peerEnded_ = true;
  close();
}

void ReceiverRTMP::handleDecoderError(int error) { reportAppMediaError(mapAvMediaError(error)); }

void ReceiverRTMP::handlePlayerFinished() {
  if (adapter_ != nullptr) adapter_->reportPlayerFinished();
  finish();
}

void ReceiverRTMP::reportAppMediaError(int code) {
  if (adapter_ != nullptr) adapter_->reportDecoderError(code);
  finish();
}

void ReceiverRTMP::finish() {
  peerEnded_ = true;
  close();
}

int ReceiverRTMP::mapAvMediaError(int error) const {
  return error == 125 || error == 127 ? kMediaErrorBase + error : kRouteInternalError;
}

bool ReceiverRTMP::close() {
  if (released_.load()) return true;
  if (packetPlayback_) {
    QMutexLocker locker(&packetLock_);
    gate_.setAccepting(false);
  }
  const bool hadProcess = hasMediaProcess();
  if (hadProcess && !ReceiverObject::close()) {
    if (packetPlayback_) {
      QMutexLocker locker(&packetLock_);
      gate_.setAccepting(true);
    }
    return false;
  }
  if (packetPlayback_) {
    QMutexLocker locker(&packetLock_);
    gate_.forget();
  }
  released_.store(true);
  if (!peerEnded_ && adapter_ != nullptr) adapter_->reportUserClose();
  if (!hadProcess) deleteLater();
  return true;
}
