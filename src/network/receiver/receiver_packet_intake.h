#ifndef ZEPH_NETWORK_RECEIVER_RECEIVER_PACKET_INTAKE_H
#define ZEPH_NETWORK_RECEIVER_RECEIVER_PACKET_INTAKE_H

#include <QByteArray>
#include <QMargins>
#include <QRect>
#include <QSize>

#include <algorithm>
#include <array>

#include "proto/desktop_session.pb.h"

// The routes whose receivers take remote-session video and audio packets.
enum class ReceiverPacketRoute { DebugBridge, AndroidWired, Wireless };

// Hands a route's protocol packets to a receiver's push operations: margins, orientation,
// size and crop with each video packet, and the audio format whenever the codec type changes.
// Lives on the receiver's proxy thread, one packet at a time. `Receiver` is the receiver
// base or anything with its push operations.
template <typename Receiver>
class ReceiverPacketIntake {
 public:
  ReceiverPacketIntake(Receiver& receiver, ReceiverPacketRoute route)
      : receiver_(receiver), route_(route) {}

  // `renderContextType` 9 (a wireless receive of that kind) carries no margins or size.
  void takeVideoPacket(const proto::VideoPacket& packet, int renderContextType) {
    QByteArray bytes = QByteArray::fromStdString(packet.data());
    const proto::VideoPacketFormat& format = packet.format();
    const proto::Margin& margin = format.video_margin();
    const bool wireless = route_ == ReceiverPacketRoute::Wireless;
    const bool plain = wireless && renderContextType == 9;
    receiver_.pushMargins(plain ? QMargins()
                                : QMargins(-margin.left(), -margin.top(), -margin.right(),
                                           -margin.bottom()));
    if (wireless) {
      receiver_.pushOrientation(static_cast<int>(format.orientation()));
      const proto::Size& size = format.ios_video_zoom_screen_size();
      receiver_.pushSize(plain ? QSize(-1, -1) : QSize(size.width(), size.height()));
    }
    const bool wired = route_ == ReceiverPacketRoute::AndroidWired;
    const proto::Rect& rect = format.video_rect();
    const QRect crop = wired ? QRect() : QRect(rect.x(), rect.y(), rect.width(), rect.height());
    receiver_.pushVideoPacket(wired ? 0 : static_cast<int>(format.track()),
                              reinterpret_cast<const unsigned char*>(bytes.constData()),
                              static_cast<int>(bytes.size()), crop,
                              wired ? 0 : static_cast<int>(format.layer()));
  }

  void takeAudioPacket(const proto::AudioPacket& packet) {
    const QByteArray bytes =
        packet.data_size() > 0 ? QByteArray::fromStdString(packet.data(0)) : QByteArray();
    const int codecType = packet.encoding();
    if (codecType != lastAudioCodecType_) {
      // An empty packet closes a track: both close before the format changes.
      receiver_.pushAudioPacket(0, nullptr, 0, false);
      receiver_.pushAudioPacket(1, nullptr, 0, false);
      if (route_ != ReceiverPacketRoute::AndroidWired && bytes.isEmpty()) return;
      lastAudioCodecType_ = codecType;
      applyAudioFormat(packet, codecType);
    }
    int track = 0;
    switch (packet.other_info().type()) {
      case proto::AudioOtherInfo::SYSTEM_AUDIO: track = 0; break;
      case proto::AudioOtherInfo::MICROPHONE_AUDIO: track = 1; break;
      default: return;
    }
    receiver_.pushAudioPacket(track, reinterpret_cast<const unsigned char*>(bytes.constData()),
                              static_cast<int>(bytes.size()), false);
  }

 private:
  static constexpr std::array<int, 14> kSampleRates = {7350,  8000,  11025, 12000, 16000,
                                                       22050, 24000, 32000, 44100, 48000,
                                                       64000, 88200, 96000, 192000};
  static constexpr int kCodecAac = 1;
  static constexpr int kCodecPcm = 2;

  void applyAudioFormat(const proto::AudioPacket& packet, int codecType) {
    const int channels = packet.channels();
    if (channels == 1 || channels == 2) receiver_.setAudioChannels(channels);
    const int rate = packet.sampling_rate();
    if (std::find(kSampleRates.begin(), kSampleRates.end(), rate) != kSampleRates.end()) {
      receiver_.setAudioSamplerate(rate);
    }
    if (codecType == kCodecPcm) {
      receiver_.setAudioCodecID(0);
      receiver_.setAudioFormat(1);  // signed 16-bit interleaved
    } else if (codecType == kCodecAac) {
      receiver_.setAudioFormat(8);  // 32-bit float planar
      receiver_.setAudioCodecID(86018);
    }
  }

  Receiver& receiver_;
  const ReceiverPacketRoute route_;
  int lastAudioCodecType_ = 0;
};

#endif  // ZEPH_NETWORK_RECEIVER_RECEIVER_PACKET_INTAKE_H
