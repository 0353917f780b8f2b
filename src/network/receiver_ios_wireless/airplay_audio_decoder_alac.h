#ifndef ZEPH_NETWORK_RECEIVER_IOS_WIRELESS_AIRPLAY_AUDIO_DECODER_ALAC_H
#define ZEPH_NETWORK_RECEIVER_IOS_WIRELESS_AIRPLAY_AUDIO_DECODER_ALAC_H

#include <array>
#include <vector>

#include "network/receiver_ios_wireless/airplay_audio_decoder.h"

struct alac_file;

// Apple Lossless as AirPlay sends it: 352 samples a frame, 16 bits, stereo, 44100 Hz.
class AirPlayAudioDecoderALAC : public AirPlayAudioDecoder {
 public:
  ~AirPlayAudioDecoderALAC() override { uninitDecoder(); }

  bool initDecoder() override;
  void uninitDecoder() override;
  bool decode(unsigned char* in, int inLength, unsigned char** out, int& outLength) override;

  // The decoder's configuration: 24 skipped bytes, then the ALAC specific configuration.
  static std::array<unsigned char, 48> configurationBlock();

 private:
  bool initialized_ = false;
  alac_file* decoder_ = nullptr;  // owned; released by uninitDecoder
  std::vector<unsigned char> outputBuffer_;
  int outputLength_ = 0;
};

#endif  // ZEPH_NETWORK_RECEIVER_IOS_WIRELESS_AIRPLAY_AUDIO_DECODER_ALAC_H
