#include "capture/SubtitleContext.h"

#include <algorithm>

#include "base/log_levels.h"
#include "capture/BaseServices.h"
#include "media/av_error.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavutil/cpu.h>
#include <libavutil/imgutils.h>
#include <libswscale/swscale.h>
}

namespace vidora::capture {

SubtitleContext::~SubtitleContext() { FreeImage(); }

void SubtitleContext::FreeImage() {
  if (planes_[0]) av_freep(&planes_[0]);
  std::fill(std::begin(planes_), std::end(planes_), nullptr);
  std::fill(std::begin(linesizes_), std::end(linesizes_), 0);
  image_ = SubtitleImage{};
}

SubtitleImage* SubtitleContext::GetSubtitle(SCFrame* frame) {
  if (!frame || !frame->subtitle) return nullptr;
  auto* subtitle = static_cast<AVSubtitle*>(frame->subtitle);
  if (subtitle->num_rects == 0) return nullptr;
  for (unsigned i = 0; i < subtitle->num_rects; ++i) {
    AVSubtitleRect* rect = subtitle->rects[i];
    FreeImage();
    rect->x = std::clamp(rect->x, 0, std::max(frame->width, 0));
    rect->y = std::clamp(rect->y, 0, std::max(frame->height, 0));
    rect->w = std::clamp(rect->w, 0, std::max(frame->width - rect->x, 0));
    rect->h = std::clamp(rect->h, 0, std::max(frame->height - rect->y, 0));
    if (rect->w == 0 || rect->h == 0 || !rect->data[0]) continue;
    // sws_getCachedContext frees the context it is given when it makes another one.
    scaler_.reset(sws_getCachedContext(scaler_.release(), rect->w, rect->h, AV_PIX_FMT_PAL8,
                                       rect->w, rect->h, AV_PIX_FMT_BGRA, SWS_BICUBIC, nullptr,
                                       nullptr, nullptr));
    if (!scaler_) {
      SCLog(vidora::base::kLogError, "Cannot initialize the conversion context\n");
      return nullptr;
    }
    int ret = av_image_alloc(planes_, linesizes_, rect->w, rect->h, AV_PIX_FMT_BGRA,
                             static_cast<int>(av_cpu_max_align()));
    int lines = ret < 0 ? ret
                        : sws_scale(scaler_.get(), rect->data, rect->linesize, 0, rect->h, planes_,
                                    linesizes_);
    if (ret < 0 || lines != rect->h) {
      SCLog(vidora::base::kLogError, "Could not allocate raw video buffer: %s",
            media::ErrorText(ret < 0 ? ret : AVERROR(EINVAL)).c_str());
      return nullptr;
    }
    image_.data = planes_[0];
    image_.linesize = linesizes_[0];
    image_.x = rect->x;
    image_.y = rect->y;
    image_.width = rect->w;
    image_.height = rect->h;
    image_.frameWidth = frame->width;
    image_.frameHeight = frame->height;
  }
  return image_.data ? &image_ : nullptr;
}

}  // namespace vidora::capture
