#ifndef ZEPH_NETWORK_RECEIVER_RTMP_RTMP_PACKET_GATE_H
#define ZEPH_NETWORK_RECEIVER_RTMP_RTMP_PACKET_GATE_H

#include <QString>

#include <cstdint>

#include "sdkAdapter/rtmp/castlane_sdk_rtmp_types.h"

// Decides what becomes of each RTMP media packet: only the accepted session's packets pass
// while accepting, the first packet of each media type fixes its codec, later codec changes
// and unsupported codecs are dropped (logged once per change), and H.264/H.265 video waits
// for a key frame. Not locked: the RTMP receiver holds its packet lock around it.
class RtmpPacketGate {
 public:
  struct Decision {
    enum Kind { Drop, Audio, Video } kind = Drop;
    int codecIdToSet = 0;  // set on the media process before this packet, when not 0
  };

  // The decoder codec id (FFmpeg's) for a packet codec number; 0 when unsupported.
  static int decoderCodecId(int packetCodec);

  void accept(const QString& sessionId, std::uint64_t generation);
  void forget();
  void setAccepting(bool accepting) { accepting_ = accepting; }
  // Forgets the chosen codecs and waits for a key frame again.
  void restart();
  Decision decide(const castlane_sdk_rtmp::RtmpMediaPacket& packet);

 private:
  QString acceptedSessionId_;
  std::uint64_t acceptedGeneration_ = 0;
  int videoCodecId_ = 0;
  int audioCodecId_ = 0;
  int loggedVideoCodec_ = 0;
  int loggedAudioCodec_ = 0;
  bool accepting_ = false;
  bool awaitingKeyFrame_ = true;
};

// The playback URL of the local RTMP service: its default virtual host becomes the loopback
// address and the service's port.
QString rewriteRtmpPlaybackUrl(const QString& url, quint32 servicePort);
// Whether `url` is the local service's rtmp URL, the only one URL mode opens.
bool isLocalRtmpPlaybackUrl(const QString& url, quint32 servicePort);

#endif  // ZEPH_NETWORK_RECEIVER_RTMP_RTMP_PACKET_GATE_H
