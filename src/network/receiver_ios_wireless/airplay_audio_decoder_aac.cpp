#include "network/receiver_ios_wireless/airplay_audio_decoder_aac.h"

#include <QtGlobal>

#include "av/aac_eld_decoder.h"

namespace {

constexpr int kOutputCapacity = 16384;

// AudioSpecificConfigs: AAC-LC 44100 Hz stereo, and ER AAC-ELD 44100 Hz stereo.
unsigned char aaclcConfig[] = {0x12, 0x10};
unsigned char aaceldConfig[] = {0xF8, 0xE8, 0x50, 0x00};

}  // namespace

bool AirPlayAudioDecoderAAC::initDecoder() {
  if (initialized_) return true;
  outputBuffer_.assign(kOutputCapacity, 0);
  if (audioFormat_ == 4) {
    unsigned char* conf[] = {aaclcConfig};
    const unsigned int length[] = {sizeof aaclcConfig};
    decoder_ = create_aac(conf, length, 1024);
  } else if (audioFormat_ == 8) {
    unsigned char* conf[] = {aaceldConfig};
    const unsigned int length[] = {sizeof aaceldConfig};
    decoder_ = create_aac(conf, length, 480);
  }
  if (decoder_ == nullptr) {
    qCritical("创建 AAC 解码器失败");
    outputBuffer_ = {};
    return false;
  }
  initialized_ = true;
  return true;
}

void AirPlayAudioDecoderAAC::uninitDecoder() {
  if (decoder_ != nullptr) destroy_aac(decoder_);
  decoder_ = nullptr;
  initialized_ = false;
  outputBuffer_ = {};
}

bool AirPlayAudioDecoderAAC::decode(unsigned char* in, int inLength, unsigned char** out,
                                    int& outLength) {
  outputLength_ = 0;
  // The glue writes one frame of its configured size, which the buffer always holds.
  if (initialized_) aac_eld_decode_frame(decoder_, in, inLength, outputBuffer_.data(), &outputLength_);
  *out = outputBuffer_.data();
  outLength = outputLength_;
  return outputLength_ != 0;
}
