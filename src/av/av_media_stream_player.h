#ifndef ZEPH_AV_AV_MEDIA_STREAM_PLAYER_H
#define ZEPH_AV_AV_MEDIA_STREAM_PLAYER_H

#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <vector>

#include "av/av_media_decode.h"
#include "av/av_media_player.h"

struct AVMediaDecoderTimeoutStatus {
  int mediaType = 0;  // 0 video, 1 audio
  int track = -1;     // -1 for the video decoder
  LM_DecoderTimeoutInfo info{};
};

struct AVMediaDecoderErrorStatus {
  int mediaType = 0;
  int track = -1;
  LM_DecoderErrorInfo info{};
};

// The player of live casts: one video decoder and one audio decoder per track, fed with the
// packets a receiver pushes. Uncompressed audio (codec id 0) is not decoded but queued as
// ready frames. Only the media thread calls it, except releaseVideoFrame.
class AVMediaStreamPlayer : public AVMediaPlayer {
 public:
  AVMediaStreamPlayer();
  ~AVMediaStreamPlayer() override;
  AVMediaStreamPlayer(const AVMediaStreamPlayer&) = delete;
  AVMediaStreamPlayer& operator=(const AVMediaStreamPlayer&) = delete;

  void close() override;
  void setHardwareDecodeEnabled(bool enabled) override;
  void setD3D11Device(void* device) override;
  void setGpuPriority(int priority) override;
  bool switchSoftwareFrames() override;
  AVMediaError takeError() override;
  bool takeVideoFrame(AVMediaDecodedVideoFrame* frame) override;
  bool takeAudioFrame(AVMediaDecodedAudioFrame* frame) override;
  bool releaseVideoFrame(const AVMediaDecodedVideoFrame& frame) override;

  void setVideoCodecID(int codecId);
  void setAudioCodecID(int codecId);
  void setAudioFormat(int format);
  void setAudioSampleRate(int sampleRate);
  void setAudioChannels(int channels);

  bool pushVideoInput(const AVMediaVideoInput& input);
  bool pushAudioInput(const AVMediaAudioInput& input);
  void closeAudioTrack(int track);

  std::int64_t videoCacheSize() const;
  std::int64_t videoCacheCount() const;
  std::int64_t audioCacheSize() const;
  void getDecoderTimeouts(std::vector<AVMediaDecoderTimeoutStatus>* out) const;
  void getDecoderErrors(std::vector<AVMediaDecoderErrorStatus>* out) const;
  bool testDecoderTimeout(int mediaType, int track, int stage, long long durationMs);
  bool testDecoderError(int mediaType, int track, int stage, int error, int count);

 private:
  bool pushRawAudioInput(const AVMediaAudioInput& input);
  AVMediaDecode* decoderFor(int mediaType, int track) const;

  std::unique_ptr<AVMediaDecode> videoDecoder_;
  std::map<int, std::unique_ptr<AVMediaDecode>> audioDecoders_;
  std::deque<AVMediaDecodedAudioFrame> pendingAudioFrames_;
  int audioCodecId_ = 0;
  int audioFormat_ = 0;
  int audioSampleRate_ = 0;
  int audioChannels_ = 0;
};

#endif  // ZEPH_AV_AV_MEDIA_STREAM_PLAYER_H
