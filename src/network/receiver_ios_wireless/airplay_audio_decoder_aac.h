#ifndef ZEPH_NETWORK_RECEIVER_IOS_WIRELESS_AIRPLAY_AUDIO_DECODER_AAC_H
#define ZEPH_NETWORK_RECEIVER_IOS_WIRELESS_AIRPLAY_AUDIO_DECODER_AAC_H

#include <vector>

#include "network/receiver_ios_wireless/airplay_audio_decoder.h"

struct aac_eld_file;

// AAC-LC (compression type 4, 1024 samples a frame) or AAC-ELD (type 8, 480 samples) in raw
// access units.
class AirPlayAudioDecoderAAC : public AirPlayAudioDecoder {
 public:
  explicit AirPlayAudioDecoderAAC(int audioFormat) : audioFormat_(audioFormat) {}
  ~AirPlayAudioDecoderAAC() override { uninitDecoder(); }

  bool initDecoder() override;
  void uninitDecoder() override;
  bool decode(unsigned char* in, int inLength, unsigned char** out, int& outLength) override;

 private:
  bool initialized_ = false;
  aac_eld_file* decoder_ = nullptr;  // owned; released by uninitDecoder
  std::vector<unsigned char> outputBuffer_;
  int outputLength_ = 0;
  int audioFormat_ = 0;
};

#endif  // ZEPH_NETWORK_RECEIVER_IOS_WIRELESS_AIRPLAY_AUDIO_DECODER_AAC_H
