#include "av/av_frame_convert.h"

extern "C" {
#include <libavutil/frame.h>
#include <libswscale/swscale.h>
}

namespace {

constexpr int kUnitFixed16 = 1 << 16;  // 1.0 in 16.16 fixed point

}  // namespace

CAVFrameConvert::CAVFrameConvert(int bufferAlignment) : alignment_(bufferAlignment) {}

CAVFrameConvert::~CAVFrameConvert() {
  sws_freeContext(context_);
  av_frame_free(&output_);
}

const int* CAVFrameConvert::getCoefficients(int colorSpace) {
  switch (colorSpace) {
    case 1: return sws_getCoefficients(SWS_CS_ITU709);
    case 2: return sws_getCoefficients(SWS_CS_BT2020);
    default: return sws_getCoefficients(SWS_CS_ITU601);
  }
}

void CAVFrameConvert::setColorspaceDetails(int sourceColorSpace, int sourceRange,
                                           int targetColorSpace, int targetRange) {
  if (sourceColorSpace == sourceColorSpace_ && sourceRange == sourceRange_ &&
      targetColorSpace == targetColorSpace_ && targetRange == targetRange_) {
    return;
  }
  sourceColorSpace_ = sourceColorSpace;
  sourceRange_ = sourceRange;
  targetColorSpace_ = targetColorSpace;
  targetRange_ = targetRange;
  if (context_ != nullptr) updateColorspace();
}

void CAVFrameConvert::updateColorspace() {
  if (context_ == nullptr) return;
  sws_setColorspaceDetails(context_, getCoefficients(sourceColorSpace_), sourceRange_,
                           getCoefficients(targetColorSpace_), targetRange_, 0, kUnitFixed16,
                           kUnitFixed16);
}

AVFrame* CAVFrameConvert::allocFrame() {
  AVFrame* frame = av_frame_alloc();
  if (frame == nullptr) return nullptr;
  frame->format = targetFormat_;
  frame->width = width_;
  frame->height = height_;
  if (av_frame_get_buffer(frame, alignment_) < 0) {
    av_frame_free(&frame);
    return nullptr;
  }
  return frame;
}

void CAVFrameConvert::reset(AVFrame* source) {
  sws_freeContext(context_);
  context_ = sws_getCachedContext(nullptr, source->width, source->height,
                                  static_cast<AVPixelFormat>(source->format), width_, height_,
                                  static_cast<AVPixelFormat>(targetFormat_), SWS_POINT, nullptr,
                                  nullptr, nullptr);
  if (context_ != nullptr) updateColorspace();
  av_frame_free(&output_);
  output_ = allocFrame();
}

AVFrame* CAVFrameConvert::convert(AVFrame* source, int targetFormat, bool newFrame) {
  if (source == nullptr) return nullptr;
  if (source->width != width_ || source->height != height_ || source->format != sourceFormat_) {
    width_ = source->width;
    height_ = source->height;
    sourceFormat_ = source->format;
    targetFormat_ = targetFormat;
    reset(source);
  }
  AVFrame* output = newFrame ? allocFrame() : output_;
  if (output == nullptr) return nullptr;
  auto fail = [&]() -> AVFrame* {
    if (newFrame) av_frame_free(&output);
    return nullptr;
  };
  if (context_ == nullptr) return fail();
  const int rows = sws_scale(context_, source->data, source->linesize, 0, source->height,
                             output->data, output->linesize);
  if (rows != height_) return fail();
  return output;
}
