#ifndef ZEPH_AV_AV_MEDIA_PLAYER_H
#define ZEPH_AV_AV_MEDIA_PLAYER_H

#include "av/av_media_decoded_frame.h"
#include "av/av_media_error.h"

// What a device's media process asks of its player, the stream player or the file player.
// Everything runs on the media thread except releaseVideoFrame, which may come from the
// render thread.
class AVMediaPlayer {
 public:
  virtual ~AVMediaPlayer() = default;

  // Timed work; the stream player has none.
  virtual void update() {}
  virtual void close() = 0;
  virtual void setHardwareDecodeEnabled(bool enabled) = 0;
  virtual void setD3D11Device(void* device) = 0;
  virtual void setGpuPriority(int priority) = 0;
  virtual bool switchSoftwareFrames() = 0;
  virtual AVMediaError takeError() = 0;
  virtual bool takeVideoFrame(AVMediaDecodedVideoFrame* frame) = 0;
  virtual bool takeAudioFrame(AVMediaDecodedAudioFrame* frame) = 0;
  virtual bool releaseVideoFrame(const AVMediaDecodedVideoFrame& frame) = 0;
};

#endif  // ZEPH_AV_AV_MEDIA_PLAYER_H
