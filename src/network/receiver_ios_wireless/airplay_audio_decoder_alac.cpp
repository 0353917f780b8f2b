#include "network/receiver_ios_wireless/airplay_audio_decoder_alac.h"

#include <QtGlobal>

#include <algorithm>

#include "av/alac_decoder.h"

namespace {

constexpr int kFrameSamples = 352;
constexpr int kOutputCapacity = kFrameSamples * 2 * 2;

}  // namespace

std::array<unsigned char, 48> AirPlayAudioDecoderALAC::configurationBlock() {
  std::array<unsigned char, 48> block{};
  const unsigned char config[24] = {0x00, 0x00, 0x01, 0x60,  // 352 samples a frame
                                    0x00,                    // compatible version
                                    0x10,                    // 16 bits
                                    0x28, 0x0A, 0x0E,        // Rice pb, mb, kb
                                    0x02,                    // channels
                                    0x00, 0xFF,              // maximum run
                                    0x00, 0x00, 0x00, 0x00,  // maximum frame bytes
                                    0x00, 0x00, 0x00, 0x00,  // average bit rate
                                    0x00, 0x00, 0xAC, 0x44};  // 44100 Hz
  std::copy(std::begin(config), std::end(config), block.begin() + 24);
  return block;
}

bool AirPlayAudioDecoderALAC::initDecoder() {
  if (initialized_) return true;
  outputBuffer_.assign(kOutputCapacity, 0);
  decoder_ = alac_create(16, 2);
  if (decoder_ == nullptr || !alac_set_info(decoder_, configurationBlock().data())) {
    qCritical("创建 ALAC 解码器失败");
    alac_free(decoder_);
    decoder_ = nullptr;
    outputBuffer_ = {};
    return false;
  }
  initialized_ = true;
  return true;
}

void AirPlayAudioDecoderALAC::uninitDecoder() {
  alac_free(decoder_);
  decoder_ = nullptr;
  initialized_ = false;
  outputBuffer_ = {};
}

bool AirPlayAudioDecoderALAC::decode(unsigned char* in, int inLength, unsigned char** out,
                                     int& outLength) {
  outputLength_ = 0;
  // The frame's real length goes in and the buffer's size bounds what comes out.
  if (initialized_) {
    alac_decode_frame(decoder_, in, inLength, outputBuffer_.data(),
                      static_cast<int>(outputBuffer_.size()), &outputLength_);
  }
  *out = outputBuffer_.data();
  outLength = outputLength_;
  return outputLength_ != 0;
}
