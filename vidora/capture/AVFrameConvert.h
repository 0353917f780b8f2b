#ifndef VIDORA_CAPTURE_AVFRAMECONVERT_H
#define VIDORA_CAPTURE_AVFRAMECONVERT_H

// Converts video frames to another pixel format at the same size, keeping one scaler
// and one output frame between calls.

struct AVFrame;
struct AVFormatContext;
struct AVStream;
struct SwsContext;

namespace vidora::capture {

class AVFrameConvert {
 public:
  explicit AVFrameConvert(int alignment);
  ~AVFrameConvert();
  AVFrameConvert(const AVFrameConvert&) = delete;
  AVFrameConvert& operator=(const AVFrameConvert&) = delete;

  // The converted frame, or null. With newFrame the result belongs to the caller;
  // otherwise it is the converter's own output frame.
  AVFrame* Convert(AVFrame* frame, int targetFormat, bool newFrame);
  void Reset(AVFrame* frame);
  AVFrame* AllocFrame() const;
  void ConfigFilter(AVFormatContext* context, AVStream* stream);

  void* record = nullptr;  // attached by the owner, unused here

 private:
  SwsContext* scaler_ = nullptr;
  AVFrame* output_ = nullptr;
  int alignment_;
  int width_ = 0;
  int height_ = 0;
  int sourceFormat_ = -1;
  int targetFormat_ = -1;
};

}  // namespace vidora::capture

#endif  // VIDORA_CAPTURE_AVFRAMECONVERT_H
