#ifndef VIDORA_CAPTURE_AVFRAMECONVERT_H
#define VIDORA_CAPTURE_AVFRAMECONVERT_H

// Converts video frames to another pixel format at the same size, keeping one scaler
// and one output frame between calls.

#include "media/av_ptr.h"

struct AVFormatContext;
struct AVStream;

namespace vidora::capture {

class AVFrameConvert {
 public:
  explicit AVFrameConvert(int alignment);
  ~AVFrameConvert();
  AVFrameConvert(const AVFrameConvert&) = delete;
  AVFrameConvert& operator=(const AVFrameConvert&) = delete;

  // The converted frame in the converter's own output frame (valid until the next call),
  // or null.
  AVFrame* Convert(AVFrame* frame, int targetFormat);
  // The converted frame in a new frame of the caller's, or null.
  media::FramePtr ConvertToNewFrame(AVFrame* frame, int targetFormat);
  void Reset(AVFrame* frame);
  media::FramePtr AllocFrame() const;
  void ConfigFilter(AVFormatContext* context, AVStream* stream);

  void* record = nullptr;  // attached by the owner, unused here

 private:
  // Remakes the scaler and the output frame when the source or the target changed; false
  // when there is no scaler.
  bool Prepare(AVFrame* frame, int targetFormat);
  bool Scale(AVFrame* frame, AVFrame* target);

  media::SwsContextPtr scaler_;
  media::FramePtr output_;
  int alignment_;
  int width_ = 0;
  int height_ = 0;
  int sourceFormat_ = -1;
  int targetFormat_ = -1;
};

}  // namespace vidora::capture

#endif  // VIDORA_CAPTURE_AVFRAMECONVERT_H
