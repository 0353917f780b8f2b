#include "capture/AVFrameConvert.h"

extern "C" {
#include <libavutil/frame.h>
#include <libswscale/swscale.h>
}

namespace vidora::capture {

AVFrameConvert::AVFrameConvert(int alignment) : alignment_(alignment) {}

AVFrameConvert::~AVFrameConvert() = default;

media::FramePtr AVFrameConvert::AllocFrame() const {
  media::FramePtr frame = media::MakeFrame();
  if (!frame) return nullptr;
  frame->format = targetFormat_;
  frame->width = width_;
  frame->height = height_;
  if (av_frame_get_buffer(frame.get(), alignment_) < 0) return nullptr;
  return frame;
}

void AVFrameConvert::Reset(AVFrame* frame) {
  scaler_.reset(sws_getCachedContext(nullptr, frame->width, frame->height,
                                     static_cast<AVPixelFormat>(frame->format), frame->width,
                                     frame->height, static_cast<AVPixelFormat>(targetFormat_),
                                     SWS_POINT, nullptr, nullptr, nullptr));
  output_ = AllocFrame();
}

bool AVFrameConvert::Prepare(AVFrame* frame, int targetFormat) {
  // A new target only takes effect with a new source geometry, or when the caller
  // asks for another format than the one the scaler was made for.
  if (frame->width != width_ || frame->height != height_ || frame->format != sourceFormat_ ||
      targetFormat != targetFormat_) {
    width_ = frame->width;
    height_ = frame->height;
    sourceFormat_ = frame->format;
    targetFormat_ = targetFormat;
    Reset(frame);
  }
  return scaler_ != nullptr;
}

bool AVFrameConvert::Scale(AVFrame* frame, AVFrame* target) {
  const int lines = sws_scale(scaler_.get(), frame->data, frame->linesize, 0, frame->height,
                              target->data, target->linesize);
  return lines == height_;
}

AVFrame* AVFrameConvert::Convert(AVFrame* frame, int targetFormat) {
  if (!frame || !Prepare(frame, targetFormat) || !output_) return nullptr;
  return Scale(frame, output_.get()) ? output_.get() : nullptr;
}

media::FramePtr AVFrameConvert::ConvertToNewFrame(AVFrame* frame, int targetFormat) {
  if (!frame || !Prepare(frame, targetFormat)) return nullptr;
  media::FramePtr target = AllocFrame();
  if (!target || !Scale(frame, target.get())) return nullptr;
  return target;
}

void AVFrameConvert::ConfigFilter(AVFormatContext*, AVStream*) {}

}  // namespace vidora::capture
