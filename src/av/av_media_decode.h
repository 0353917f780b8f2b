#ifndef ZEPH_AV_AV_MEDIA_DECODE_H
#define ZEPH_AV_AV_MEDIA_DECODE_H

#include <QByteArray>

#include <atomic>
#include <cstdint>
#include <vector>

#include "av/av_media_decoded_frame.h"
#include "av/av_media_error.h"
#include "vidora/vidora_decoder.h"

enum AVMediaDecodeType : int {
  AVMediaDecodeVideo = 0,
  AVMediaDecodeAudio = 1,
};

// One elementary stream (video, or one audio track) decoded by the media core's push
// decoder. The library decoder opens lazily on the first non-empty input; settings it takes
// at open are refused while it is open. At most one video frame is out at a time: the next
// grab waits until releaseVideoFrame gave the previous one back. Audio frames are copied out
// and released at once.
//
// Everything runs on the owning media thread, except releaseVideoFrame, which touches only
// the frame record and may come from the render thread.
class AVMediaDecode {
 public:
  explicit AVMediaDecode(AVMediaDecodeType type);
  ~AVMediaDecode();
  AVMediaDecode(const AVMediaDecode&) = delete;
  AVMediaDecode& operator=(const AVMediaDecode&) = delete;

  AVMediaDecodeType type() const { return type_; }
  bool isVideo() const { return type_ == AVMediaDecodeVideo; }
  bool isAudio() const { return type_ == AVMediaDecodeAudio; }
  int sdkMediaType() const { return isAudio() ? 1 : 0; }
  int codecID() const { return codecId_; }
  int audioFormat() const { return audioFormat_; }
  int audioSampleRate() const { return audioSampleRate_; }
  int audioChannels() const { return audioChannels_; }

  void setCodecID(int codecId);
  void setAudioFormat(int format);
  void setAudioSampleRate(int sampleRate);
  void setAudioChannels(int channels);
  void setHardwareDecodeEnabled(bool enabled);
  void setD3D11Device(void* device);
  void setGpuPriority(int priority);
  bool switchSoftwareFrames();

  bool sendVideoInput(const AVMediaVideoInput& input);
  bool sendAudioInput(const AVMediaAudioInput& input);
  bool sendPacketData(const QByteArray& bytes);
  bool sendStreamData(const QByteArray& bytes);

  bool takeVideoFrame(AVMediaDecodedVideoFrame* frame);
  bool takeAudioFrame(AVMediaDecodedAudioFrame* frame);
  bool releaseVideoFrame(const AVMediaDecodedVideoFrame& frame) const;

  std::int64_t cacheSize() const;
  std::int64_t cacheCount() const;
  bool getTimeout(LM_DecoderTimeoutInfo* info) const;
  void getErrorTable(std::vector<LM_DecoderErrorInfo>* table) const;
  bool testTimeout(int stage, long long elapsedMs);
  bool testDecodeError(int stage, int error, int count);

  AVMediaError takeError();
  void setError(AVMediaError error);

  void close();
  void closeDecoder();
  void clearPendingFrames();

 private:
  bool rejectSettingWhenOpen(const char* name) const;
  bool ensureStreamOpen();
  enum class GrabResult { Nothing, Grabbed, GrabFailed, InfoFailed };
  GrabResult grabSdkFrame(LM_DecoderFrame** grabbed, std::int64_t* timestamp,
                          LM_DecoderFrameInfo* info);
  bool takeSdkVideoFrame(AVMediaDecodedVideoFrame* frame);
  bool takeSdkAudioFrame(AVMediaDecodedAudioFrame* frame);
  AVMediaError pick(AVMediaError video, AVMediaError audio) const {
    return isVideo() ? video : audio;
  }

  const AVMediaDecodeType type_;
  int codecId_ = 0;
  int audioFormat_ = 0;
  int audioSampleRate_ = 0;
  int audioChannels_ = 0;
  LM_Decoder* decoder_ = nullptr;
  bool opened_ = false;
  AVMediaError error_ = kAVMediaErrorNone;
  bool hardwareDecodeEnabled_ = false;
  std::atomic<bool> softwareFrames_{true};
  void* d3d11Device_ = nullptr;
  int gpuPriority_ = 0;
};

#endif  // ZEPH_AV_AV_MEDIA_DECODE_H
