#include "network/receiver_ios_wireless/airplay_audio_decoder.h"

#include "network/receiver_ios_wireless/airplay_audio_decoder_aac.h"
#include "network/receiver_ios_wireless/airplay_audio_decoder_alac.h"
#include "network/receiver_ios_wireless/airplay_audio_decoder_none.h"
#include "network/receiver_ios_wireless/airplay_audio_decoder_pcm.h"

std::unique_ptr<AirPlayAudioDecoder> makeAirPlayAudioDecoder(int compressionType) {
  switch (compressionType) {
    case 1: return std::make_unique<AirPlayAudioDecoderPCM>();
    case 2: return std::make_unique<AirPlayAudioDecoderALAC>();
    case 4:
    case 8: return std::make_unique<AirPlayAudioDecoderAAC>(compressionType);
    default: return std::make_unique<AirPlayAudioDecoderNone>();
  }
}
