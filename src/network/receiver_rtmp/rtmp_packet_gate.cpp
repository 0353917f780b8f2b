#include "network/receiver_rtmp/rtmp_packet_gate.h"

#include <QUrl>

extern "C" {
#include <libavcodec/codec_id.h>
}

#include "base/log_msg.h"

namespace {

constexpr int kMediaVideo = 0;
constexpr int kMediaAudio = 1;
constexpr std::uint32_t kKeyFrame = 1u << 0;
constexpr std::uint32_t kConfigurationFrame = 1u << 1;

struct CodecEntry {
  int packetCodec;
  AVCodecID decoderCodecId;
};

// FFmpeg's own identifiers: their numbers differ between FFmpeg releases.
constexpr CodecEntry kCodecs[] = {
    {1, AV_CODEC_ID_H264},       {2, AV_CODEC_ID_HEVC},      {3, AV_CODEC_ID_AAC},
    {4, AV_CODEC_ID_PCM_ALAW},   {5, AV_CODEC_ID_PCM_MULAW}, {6, AV_CODEC_ID_OPUS},
    {7, AV_CODEC_ID_PCM_S16BE},  {8, AV_CODEC_ID_VP8},       {9, AV_CODEC_ID_VP9},
    {10, AV_CODEC_ID_AV1},       {11, AV_CODEC_ID_MJPEG},
};

}  // namespace

int RtmpPacketGate::decoderCodecId(int packetCodec) {
  for (const CodecEntry& entry : kCodecs) {
    if (entry.packetCodec == packetCodec) return entry.decoderCodecId;
  }
  return 0;
}

void RtmpPacketGate::accept(const QString& sessionId, std::uint64_t generation) {
  acceptedSessionId_ = sessionId;
  acceptedGeneration_ = generation;
}

void RtmpPacketGate::forget() { accept({}, 0); }

void RtmpPacketGate::restart() {
  videoCodecId_ = 0;
  audioCodecId_ = 0;
  loggedVideoCodec_ = 0;
  loggedAudioCodec_ = 0;
  accepting_ = false;
  awaitingKeyFrame_ = true;
}

RtmpPacketGate::Decision RtmpPacketGate::decide(
    const castlane_sdk_rtmp::RtmpMediaPacket& packet) {
  const QByteArray& data = packet.payload;
  if (data.isEmpty() || packet.prefixSize > static_cast<std::uint64_t>(data.size())) return {};
  const int mediaType = static_cast<int>(packet.mediaType);
  if (mediaType != kMediaVideo && mediaType != kMediaAudio) return {};
  if (!accepting_ || packet.sessionId != acceptedSessionId_ ||
      packet.sessionGeneration != acceptedGeneration_) {
    return {};
  }
  const bool video = mediaType == kMediaVideo;
  const int codecId = decoderCodecId(packet.codec);
  int& logged = video ? loggedVideoCodec_ : loggedAudioCodec_;
  if (codecId == 0) {
    if (packet.codec != logged) {
      logged = packet.codec;
      LOG(WARNING) << "ReceiverRTMP ignored unsupported RTMP codec: " << packet.codec
                   << ", mediaType: " << mediaType;
    }
    return {};
  }
  int& fixed = video ? videoCodecId_ : audioCodecId_;
  if (fixed != 0 && fixed != codecId) {
    // Once a decoder is chosen, the stream keeps its codec.
    if (packet.codec != logged) {
      logged = packet.codec;
      LOG(WARNING) << "ReceiverRTMP ignored codec change after decoder start, old: " << fixed
                   << ", new: " << codecId << ", mediaType: " << mediaType;
    }
    return {};
  }
  if (video && (packet.codec == 1 || packet.codec == 2) && awaitingKeyFrame_) {
    if ((packet.flags & (kKeyFrame | kConfigurationFrame)) == 0) return {};
    if ((packet.flags & kKeyFrame) != 0) awaitingKeyFrame_ = false;
  }
  Decision decision;
  decision.kind = video ? Decision::Video : Decision::Audio;
  if (fixed == 0) {
    fixed = codecId;
    decision.codecIdToSet = codecId;
  }
  return decision;
}

QString rewriteRtmpPlaybackUrl(const QString& url, quint32 servicePort) {
  QString rewritten = url;
  rewritten.replace(QStringLiteral("__defaultVhost__"),
                    QStringLiteral("127.0.0.1:%1").arg(servicePort));
  return rewritten;
}

bool isLocalRtmpPlaybackUrl(const QString& url, quint32 servicePort) {
  const QUrl parsed(url, QUrl::StrictMode);
  return parsed.isValid() && parsed.scheme() == QLatin1String("rtmp") &&
         parsed.host() == QLatin1String("127.0.0.1") &&
         parsed.port() == static_cast<int>(servicePort) && servicePort != 0;
}
