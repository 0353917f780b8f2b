#include "flv_packets.h"

#include "network/receiver/adts_header.h"

namespace receiver_test {

namespace {

constexpr int kTagAudio = 8;
constexpr int kTagVideo = 9;
constexpr int kFlvAvc = 7;
constexpr int kFlvAac = 10;
const QByteArray kStartCode("\x00\x00\x00\x01", 4);

unsigned byteAt(const QByteArray& bytes, qsizetype at) {
  return static_cast<unsigned char>(bytes.at(at));
}

unsigned bigEndian(const QByteArray& bytes, qsizetype at, int count) {
  unsigned value = 0;
  for (int i = 0; i < count; ++i) value = (value << 8) | byteAt(bytes, at + i);
  return value;
}

// SPS and PPS of an AVCDecoderConfigurationRecord as Annex B.
QByteArray parameterSets(const QByteArray& record) {
  QByteArray out;
  qsizetype at = 5;
  for (int kind = 0; kind < 2; ++kind) {
    if (at >= record.size()) return {};
    const unsigned count = byteAt(record, at) & (kind == 0 ? 0x1F : 0xFF);
    ++at;
    for (unsigned i = 0; i < count; ++i) {
      if (at + 2 > record.size()) return {};
      const unsigned length = bigEndian(record, at, 2);
      at += 2;
      if (at + length > record.size()) return {};
      out += kStartCode + record.mid(at, length);
      at += length;
    }
  }
  return out;
}

QByteArray annexB(const QByteArray& lengthPrefixed) {
  QByteArray out;
  for (qsizetype at = 0; at + 4 <= lengthPrefixed.size();) {
    const unsigned length = bigEndian(lengthPrefixed, at, 4);
    at += 4;
    if (at + length > lengthPrefixed.size()) return {};
    out += kStartCode + lengthPrefixed.mid(at, length);
    at += length;
  }
  return out;
}

}  // namespace

std::vector<castlane_sdk_rtmp::RtmpMediaPacket> rtmpPacketsOfFlv(const QByteArray& flv,
                                                                  const QString& sessionId,
                                                                  quint64 generation) {
  std::vector<castlane_sdk_rtmp::RtmpMediaPacket> packets;
  if (!flv.startsWith("FLV") || flv.size() < 13) return packets;
  int channels = 2;
  int sampleRate = 44100;
  constexpr int kRates[] = {96000, 88200, 64000, 48000, 44100, 32000, 24000,
                            22050, 16000, 12000, 11025, 8000,  7350};
  for (qsizetype at = 13; at + 11 <= flv.size();) {
    const int type = static_cast<int>(byteAt(flv, at) & 0x1F);
    const unsigned size = bigEndian(flv, at + 1, 3);
    const qsizetype body = at + 11;
    if (body + size > flv.size()) break;
    const QByteArray data = flv.mid(body, size);
    at = body + size + 4;
    castlane_sdk_rtmp::RtmpMediaPacket packet;
    packet.sessionId = sessionId;
    packet.sessionGeneration = generation;
    if (type == kTagVideo && data.size() > 5 && (byteAt(data, 0) & 0x0F) == kFlvAvc) {
      packet.mediaType = 0;
      packet.codec = 1;
      packet.prefixSize = 4;
      if (byteAt(data, 1) == 0) {
        packet.payload = parameterSets(data.mid(5));
        packet.flags = 2;
      } else {
        packet.payload = annexB(data.mid(5));
        packet.flags = (byteAt(data, 0) >> 4) == 1 ? 1 : 0;
      }
    } else if (type == kTagAudio && data.size() > 2 && (byteAt(data, 0) >> 4) == kFlvAac) {
      if (byteAt(data, 1) == 0) {  // AudioSpecificConfig
        if (data.size() >= 4) {
          const unsigned index = ((byteAt(data, 2) & 0x07) << 1) | (byteAt(data, 3) >> 7);
          if (index < std::size(kRates)) sampleRate = kRates[index];
          channels = static_cast<int>((byteAt(data, 3) >> 3) & 0x0F);
        }
        continue;
      }
      packet.mediaType = 1;
      packet.codec = 3;
      packet.prefixSize = 7;
      packet.payload = combine_adts(data.mid(2), channels, sampleRate);
    } else {
      continue;
    }
    if (!packet.payload.isEmpty()) packets.push_back(packet);
  }
  return packets;
}

}  // namespace receiver_test
