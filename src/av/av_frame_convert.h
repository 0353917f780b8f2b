#ifndef ZEPH_AV_AV_FRAME_CONVERT_H
#define ZEPH_AV_AV_FRAME_CONVERT_H

extern "C" {
struct AVFrame;
struct SwsContext;
}

// Converts frames to another pixel format at the same size through swscale, with explicit
// colour spaces (1 BT.709, 2 BT.2020, other BT.601) and ranges (0 limited, 1 full). The
// context and the output frame follow the source: a new size or format rebuilds both, and
// the target format chosen then stays in force for that source.
class CAVFrameConvert {
 public:
  explicit CAVFrameConvert(int bufferAlignment);
  ~CAVFrameConvert();
  CAVFrameConvert(const CAVFrameConvert&) = delete;
  CAVFrameConvert& operator=(const CAVFrameConvert&) = delete;

  void setColorspaceDetails(int sourceColorSpace, int sourceRange, int targetColorSpace,
                            int targetRange);
  void updateColorspace();
  // Without `newFrame` the result is the converter's own frame, valid until the next call;
  // with it the caller owns (and frees) the result. Null on any failure.
  AVFrame* convert(AVFrame* source, int targetFormat, bool newFrame);
  void reset(AVFrame* source);
  AVFrame* allocFrame();

 private:
  static const int* getCoefficients(int colorSpace);

  SwsContext* context_ = nullptr;
  AVFrame* output_ = nullptr;
  int alignment_ = 0;
  int width_ = 0;
  int height_ = 0;
  int sourceFormat_ = -1;
  int targetFormat_ = -1;
  int sourceColorSpace_ = 0;
  int sourceRange_ = 0;
  int targetColorSpace_ = 0;
  int targetRange_ = 0;
};

#endif  // ZEPH_AV_AV_FRAME_CONVERT_H
