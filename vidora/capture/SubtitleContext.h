#ifndef VIDORA_CAPTURE_SUBTITLECONTEXT_H
#define VIDORA_CAPTURE_SUBTITLECONTEXT_H

// Turns the bitmap subtitle of a frame record into a BGRA image.

#include <cstdint>

#include "media/av_ptr.h"
#include "vidora/stream_capture_engine.h"

namespace vidora::capture {

class SubtitleContext {
 public:
  SubtitleContext() = default;
  ~SubtitleContext();
  SubtitleContext(const SubtitleContext&) = delete;
  SubtitleContext& operator=(const SubtitleContext&) = delete;

  // The image of the record's last rectangle, or null.
  SubtitleImage* GetSubtitle(SCFrame* frame);

 private:
  void FreeImage();

  media::SwsContextPtr scaler_;
  SubtitleImage image_{};
  uint8_t* planes_[4] = {};
  int linesizes_[4] = {};
};

}  // namespace vidora::capture

#endif  // VIDORA_CAPTURE_SUBTITLECONTEXT_H
