#include "network/receiver_rtmp/receiver_rtmp.h"

#include <QMutexLocker>
#include <QUrl>

#include "av/av_media_process.h"
#include "base/log_msg.h"
#include "sdkAdapter/rtmp/castlane_sdk_rtmp_receiver_session_adapter.h"

namespace {

constexpr int kMediaVideo = 0;
constexpr int kMediaAudio = 1;
constexpr std::uint32_t kKeyFrame = 1u << 0;
constexpr std::uint32_t kConfigurationFrame = 1u << 1;
constexpr int kRouteInternalError = 59018;
constexpr int kMediaErrorBase = 58004;

struct CodecEntry {
  int packetCodec;
  int mediaType;
  int decoderCodecId;
};

// FFmpeg codec ids of the packet codec numbers.
constexpr CodecEntry kCodecs[] = {
    {1, kMediaVideo, 27},      // H.264
    {2, kMediaVideo, 173},     // H.265
    {3, kMediaAudio, 86018},   // AAC
    {4, kMediaAudio, 65543},   // G.711 A-law
    {5, kMediaAudio, 65542},   // G.711 mu-law
    {6, kMediaAudio, 86076},   // Opus
    {7, kMediaAudio, 65537},   // 16-bit PCM, big-endian
    {8, kMediaVideo, 139},     // VP8
    {9, kMediaVideo, 167},     // VP9
    {10, kMediaVideo, 225},    // AV1
    {11, kMediaVideo, 7},      // Motion JPEG
};

}  // namespace

ReceiverRTMP::ReceiverRTMP(QObject* parent) : ReceiverObject(parent) {}

int ReceiverRTMP::decoderCodecId(int packetCodec) {
  for (const CodecEntry& entry : kCodecs) {
    if (entry.packetCodec == packetCodec) return entry.decoderCodecId;
  }
  return 0;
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
    acceptedSessionId_ = adapter->sessionId();
    acceptedGeneration_ = adapter->sessionGeneration();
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
    packetVideoCodecId_ = 0;
    packetAudioCodecId_ = 0;
    loggedVideoCodec_ = 0;
    loggedAudioCodec_ = 0;
    acceptingPackets_ = false;
    awaitingKeyFrame_ = true;
  }
  createWindow(RenderContextRTMP, 1, true);
  connectProcessSignals(false);
  init();
  QMutexLocker locker(&packetLock_);
  acceptingPackets_ = true;
}

void ReceiverRTMP::handleMediaPacket(const castlane_sdk_rtmp::RtmpMediaPacket& packet) {
  if (!packetPlayback_) return;
  const QByteArray& data = packet.payload;
  if (data.isEmpty() || packet.prefixSize > static_cast<std::uint64_t>(data.size())) return;
  const int mediaType = static_cast<int>(packet.mediaType);
  if (mediaType != kMediaVideo && mediaType != kMediaAudio) return;
  const int codecId = decoderCodecId(packet.codec);

  QMutexLocker locker(&packetLock_);
  if (!acceptingPackets_ || packet.sessionId != acceptedSessionId_ ||
      packet.sessionGeneration != acceptedGeneration_) {
    return;
  }
  const bool video = mediaType == kMediaVideo;
  int& logged = video ? loggedVideoCodec_ : loggedAudioCodec_;
  if (codecId == 0) {
    if (packet.codec != logged) {
      logged = packet.codec;
      LOG(WARNING) << "ReceiverRTMP ignored unsupported RTMP codec: " << packet.codec
                   << ", mediaType: " << mediaType;
    }
    return;
  }
  int& fixedCodecId = video ? packetVideoCodecId_ : packetAudioCodecId_;
  if (fixedCodecId != 0 && fixedCodecId != codecId) {
    // Once a decoder is chosen, the stream keeps its codec.
    if (packet.codec != logged) {
      logged = packet.codec;
      LOG(WARNING) << "ReceiverRTMP ignored codec change after decoder start, old: "
                   << fixedCodecId << ", new: " << codecId << ", mediaType: " << mediaType;
    }
    return;
  }
  const auto* bytes = reinterpret_cast<const unsigned char*>(data.constData());
  const int size = static_cast<int>(data.size());
  if (!video) {
    if (fixedCodecId == 0) {
      fixedCodecId = codecId;
      setAudioCodecID(codecId);
    }
    pushAudioPacket(0, bytes, size, false);
    return;
  }
  if ((packet.codec == 1 || packet.codec == 2) && awaitingKeyFrame_) {
    if ((packet.flags & (kKeyFrame | kConfigurationFrame)) == 0) return;
    if ((packet.flags & kKeyFrame) != 0) awaitingKeyFrame_ = false;
  }
  if (fixedCodecId == 0) {
    fixedCodecId = codecId;
    setVideoCodecID(codecId);
  }
  pushVideoPacket(0, bytes, size);
}

void ReceiverRTMP::openPlaybackUrl(const QString& url) {
  if (packetPlayback_ || url.isEmpty() || hasMediaProcess()) return;
  // Only the local service's own stream is pulled.
  QString rewritten = url;
  rewritten.replace(QStringLiteral("__defaultVhost__"),
                    QStringLiteral("127.0.0.1:%1").arg(servicePort_));
  const QUrl parsed(rewritten);
  createWindow(RenderContextRTMP, 1, true);
  connectProcessSignals(true);
  if (parsed.scheme() == QLatin1String("rtmp") && parsed.host() == QLatin1String("127.0.0.1") &&
      parsed.port() == static_cast<int>(servicePort_)) {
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

void ReceiverRTMP::forgetAcceptedSession() {
  QMutexLocker locker(&packetLock_);
  acceptedSessionId_.clear();
  acceptedGeneration_ = 0;
}

bool ReceiverRTMP::close() {
  if (released_.load()) return true;
  if (packetPlayback_) {
    QMutexLocker locker(&packetLock_);
    acceptingPackets_ = false;
  }
  const bool hadProcess = hasMediaProcess();
  if (hadProcess && !ReceiverObject::close()) {
    if (packetPlayback_) {
      QMutexLocker locker(&packetLock_);
      acceptingPackets_ = true;
    }
    return false;
  }
  if (packetPlayback_) forgetAcceptedSession();
  released_.store(true);
  if (!peerEnded_ && adapter_ != nullptr) adapter_->reportUserClose();
  if (!hadProcess) deleteLater();
  return true;
}
