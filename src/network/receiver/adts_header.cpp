#include "network/receiver/adts_header.h"

#include <array>
#include <iterator>

namespace {

constexpr std::array<int, 13> kSampleRates = {96000, 88200, 64000, 48000, 44100, 32000, 24000,
                                              22050, 16000, 12000, 11025, 8000,  7350};

int sampleRateIndex(int sampleRate) {
  for (std::size_t i = 0; i < kSampleRates.size(); ++i) {
    if (kSampleRates[i] == sampleRate) return static_cast<int>(i);
  }
  return 0;
}

}  // namespace

QByteArray combine_adts(const QByteArray& payload, int channels, int sampleRate) {
  const auto total = static_cast<unsigned int>(payload.size() + 7);
  const auto index = static_cast<unsigned int>(sampleRateIndex(sampleRate));
  const auto channelBits = static_cast<unsigned int>(channels);
  const unsigned int header[7] = {
      0xFF,
      0xF1,
      0x80u | (index << 2) | (channelBits >> 2),
      (channelBits << 6) | (total >> 11),
      total >> 3,
      (total << 5) | 0x1F,
      0xFC,
  };
  QByteArray out;
  out.reserve(static_cast<qsizetype>(total));
  for (unsigned int byte : header) out.append(static_cast<char>(byte & 0xFF));
  out.append(payload);
  return out;
}
