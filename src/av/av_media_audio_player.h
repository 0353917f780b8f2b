#ifndef ZEPH_AV_AV_MEDIA_AUDIO_PLAYER_H
#define ZEPH_AV_AV_MEDIA_AUDIO_PLAYER_H

#include <QByteArray>

#include <cstdint>
#include <map>

#include "av/av_media_decoded_frame.h"
#include "av/av_media_error.h"
#include "vidora/vidora_audio.h"

// One block of mixed audio a pump produced: before and after the volume stage.
struct AVMediaAudioPlayerOutputFrame {
  QByteArray mixed;
  QByteArray output;
  int channels = 0;
  int sampleFormat = 1;
  int sampleRate = 48000;
};

// A track's resampler to the output format and its resampled audio waiting to be mixed.
struct AVMediaAudioPlayerTrack {
  Resampler* resampler = nullptr;
  LM_AudioParams input{};
  LM_AudioParams output{};
  QByteArray cache;
  bool open = false;
};

// Plays the decoded audio of one device: every track is resampled to 48 kHz signed 16-bit,
// track 1 is mixed into track 0 (which sets the pace), the volume is applied and the block
// written to the media core's audio output. Output is held back until clearAudioCache. Only
// the owning media thread calls it.
class AVMediaAudioPlayer {
 public:
  static constexpr int kOutputSampleRate = 48000;
  static constexpr int kOutputFormat = 1;  // signed 16-bit interleaved

  AVMediaAudioPlayer() = default;
  ~AVMediaAudioPlayer();
  AVMediaAudioPlayer(const AVMediaAudioPlayer&) = delete;
  AVMediaAudioPlayer& operator=(const AVMediaAudioPlayer&) = delete;

  void setAudioCodecID(int value) { audioCodecId_ = value; }
  void setAudioFormat(int value) { audioFormat_ = value; }
  void setAudioSampleRate(int value) { audioSampleRate_ = value; }
  void setAudioChannels(int channels);
  void setVolumePrefix(float value) { volumePrefix_ = value; }
  void setVolumeSuffix(float value);
  void setVolumeSuffixMute(bool mute) { suffixMute_ = mute; }
  void setAudioOffset(int value) { audioOffset_ = value; }
  int audioCodecID() const { return audioCodecId_; }
  int audioFormat() const { return audioFormat_; }
  int audioSampleRate() const { return audioSampleRate_; }
  int audioChannels() const { return audioChannels_; }
  float volumeSuffix() const { return volumeSuffix_; }
  int outputChannels() const;

  bool openTrack(int track);
  void closeTrack(int track);
  bool pushFrame(const AVMediaDecodedAudioFrame& frame);
  bool pump(bool audioOnly, AVMediaAudioPlayerOutputFrame* out);
  void clearAudioCache();
  std::int64_t cacheSize() const;
  AVMediaError takeError();
  void close();

  // Adds track 1's cache into track 0's, sample by sample, clamped to +-32767; the counters
  // receive the bytes used of each.
  QByteArray mixTracks(int* usedPrimary, int* usedSecondary) const;

 private:
  int outputChannels(const AVMediaDecodedAudioFrame& frame) const;
  bool ensureTrack(int track, const AVMediaDecodedAudioFrame& frame);
  bool reopenTrack(AVMediaAudioPlayerTrack* track, const AVMediaDecodedAudioFrame& frame);
  static void releaseTrack(AVMediaAudioPlayerTrack* track);
  bool ensureAudioPlayer();
  void releaseAudioPlayer();
  void setError(AVMediaError error);

  int audioCodecId_ = 0;
  int audioFormat_ = 0;
  int audioSampleRate_ = 0;
  int audioChannels_ = 0;
  int audioOffset_ = 0;
  float volumePrefix_ = 1.0f;
  float volumeSuffix_ = 1.0f;
  float lastGain_ = 0.0f;
  bool suffixMute_ = false;
  bool holding_ = true;
  bool flushRequested_ = false;
  std::int64_t deviceQueuedBytes_ = 0;
  AudioPcmPlayer* device_ = nullptr;
  bool longCache_ = false;
  AVMediaError error_ = kAVMediaErrorNone;
  std::map<int, AVMediaAudioPlayerTrack> tracks_;
};

#endif  // ZEPH_AV_AV_MEDIA_AUDIO_PLAYER_H
