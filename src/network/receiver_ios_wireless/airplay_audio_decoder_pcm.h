#ifndef ZEPH_NETWORK_RECEIVER_IOS_WIRELESS_AIRPLAY_AUDIO_DECODER_PCM_H
#define ZEPH_NETWORK_RECEIVER_IOS_WIRELESS_AIRPLAY_AUDIO_DECODER_PCM_H

#include "network/receiver_ios_wireless/airplay_audio_decoder.h"

// Linear PCM: the frame already is the output.
class AirPlayAudioDecoderPCM : public AirPlayAudioDecoder {
 public:
  bool initDecoder() override { return true; }
  void uninitDecoder() override {}
  bool decode(unsigned char* in, int inLength, unsigned char** out, int& outLength) override {
    *out = in;
    outLength = inLength;
    return true;
  }
};

#endif  // ZEPH_NETWORK_RECEIVER_IOS_WIRELESS_AIRPLAY_AUDIO_DECODER_PCM_H
