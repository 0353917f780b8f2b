#ifndef ZEPH_TESTS_RENDER_HOST_CAPTURE_SURFACE_H
#define ZEPH_TESTS_RENDER_HOST_CAPTURE_SURFACE_H

#include <QImage>

#include <mutex>

#include "av/graphics/graphics_types.h"

namespace render_test {

// A window's presentation surface that keeps the last picture presented to it.
class CaptureSurface : public GraphicsPresentationSurface {
 public:
  void presentFrame(const std::uint8_t* bgra, int width, int height, int lineSize) override {
    QImage image(bgra, width, height, lineSize, QImage::Format_ARGB32);
    std::lock_guard lock(mutex_);
    last_ = image.copy();
    ++count_;
  }
  QImage last() const {
    std::lock_guard lock(mutex_);
    return last_;
  }
  int count() const {
    std::lock_guard lock(mutex_);
    return count_;
  }

 private:
  mutable std::mutex mutex_;
  QImage last_;
  int count_ = 0;
};

}  // namespace render_test

#endif  // ZEPH_TESTS_RENDER_HOST_CAPTURE_SURFACE_H
