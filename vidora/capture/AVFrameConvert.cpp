#include "capture/AVFrameConvert.h"

extern "C" {
#include <libavutil/frame.h>
#include <libswscale/swscale.h>
}

namespace vidora::capture {

AVFrameConvert::AVFrameConvert(int alignment) : alignment_(alignment) {}

AVFrameConvert::~AVFrameConvert() {
  sws_freeContext(scaler_);
  av_frame_free(&output_);
}

AVFrame* AVFrameConvert::AllocFrame() const {
  AVFrame* frame = av_frame_alloc();
  if (!frame) return nullptr;
  frame->format = targetFormat_;
  frame->width = width_;
  frame->height = height_;
  if (av_frame_get_buffer(frame, alignment_) < 0) av_frame_free(&frame);
  return frame;
}

void AVFrameConvert::Reset(AVFrame* frame) {
  sws_freeContext(scaler_);
  scaler_ = sws_getCachedContext(nullptr, frame->width, frame->height,
                                 static_cast<AVPixelFormat>(frame->format), frame->width,
                                 frame->height, static_cast<AVPixelFormat>(targetFormat_),
                                 SWS_POINT, nullptr, nullptr, nullptr);
  av_frame_free(&output_);
  output_ = AllocFrame();
}

AVFrame* AVFrameConvert::Convert(AVFrame* frame, int targetFormat, bool newFrame) {
  if (!frame) return nullptr;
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
  if (!scaler_) return nullptr;
  AVFrame* target = newFrame ? AllocFrame() : output_;
  if (!target) return nullptr;
  int lines = sws_scale(scaler_, frame->data, frame->linesize, 0, frame->height, target->data,
                        target->linesize);
  if (lines != height_) {
    if (newFrame) av_frame_free(&target);
    return nullptr;
  }
  return target;
}

void AVFrameConvert::ConfigFilter(AVFormatContext*, AVStream*) {}

}  // namespace vidora::capture
