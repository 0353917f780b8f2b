#ifndef ZEPH_NETWORK_RECEIVER_IOS_WIRELESS_AIRPLAY_AUDIO_DECODER_H
#define ZEPH_NETWORK_RECEIVER_IOS_WIRELESS_AIRPLAY_AUDIO_DECODER_H

#include <memory>

// Turns one encoded AirPlay audio frame into interleaved signed 16-bit little-endian PCM.
// The output stays owned by the decoder and is valid until the next call.
class AirPlayAudioDecoder {
 public:
  virtual ~AirPlayAudioDecoder() = default;

  // True when ready; a second call on a prepared decoder answers true at once.
  virtual bool initDecoder() = 0;
  // Releases the decoder and its output buffer; nothing when not prepared.
  virtual void uninitDecoder() = 0;
  virtual bool decode(unsigned char* in, int inLength, unsigned char** out, int& outLength) = 0;
  virtual void outputConsumed() {}
  virtual int channels() const { return 2; }
  virtual int sampleRate() const { return 44100; }
};

// The decoder for an AirPlay audio compression type: 1 linear PCM, 2 Apple Lossless, 4 AAC-LC,
// 8 AAC-ELD; every other type gets one that outputs nothing. Not yet prepared.
std::unique_ptr<AirPlayAudioDecoder> makeAirPlayAudioDecoder(int compressionType);

#endif  // ZEPH_NETWORK_RECEIVER_IOS_WIRELESS_AIRPLAY_AUDIO_DECODER_H
