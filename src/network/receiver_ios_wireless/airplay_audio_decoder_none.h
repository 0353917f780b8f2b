#ifndef ZEPH_NETWORK_RECEIVER_IOS_WIRELESS_AIRPLAY_AUDIO_DECODER_NONE_H
#define ZEPH_NETWORK_RECEIVER_IOS_WIRELESS_AIRPLAY_AUDIO_DECODER_NONE_H

#include "network/receiver_ios_wireless/airplay_audio_decoder.h"

// An audio format without a decoder: the session goes on without sound.
class AirPlayAudioDecoderNone : public AirPlayAudioDecoder {
 public:
  bool initDecoder() override { return true; }
  void uninitDecoder() override {}
  bool decode(unsigned char*, int, unsigned char**, int&) override { return false; }
};

#endif  // ZEPH_NETWORK_RECEIVER_IOS_WIRELESS_AIRPLAY_AUDIO_DECODER_NONE_H
