#include "render_fixture.h"

#include <chrono>

#include "gpu_environment.h"
#include "testsupport/child_process.h"
#include "testsupport/deadline.h"

namespace render_test {

using namespace std::chrono_literals;
using zeph::testing::allowed;
using zeph::testing::waitUntil;

void RenderHostTest::SetUp() {
  std::string why;
  if (!startGuiOnXvfb(&why)) GTEST_SKIP() << why;
  host_ = new AVMediaRenderHost(2);
  host_->addRef();
  if (!hostHasDevice(host_, &why)) GTEST_SKIP() << why;
}

void RenderHostTest::TearDown() {
  if (host_ != nullptr) host_->releaseRef();
}

void RenderHostTest::collectErrors(AVMediaRender* render) {
  QObject::connect(
      render, &AVMediaRender::errorOccurred, render,
      [this](int error) {
        std::lock_guard lock(errorsMutex_);
        errors_.push_back(error);
      },
      Qt::DirectConnection);
}

std::vector<int> RenderHostTest::errors() {
  std::lock_guard lock(errorsMutex_);
  return errors_;
}

std::unique_ptr<QuadrantClipSource> QuadrantClipSource::make(int width, int height, int frames,
                                                             std::string* why) {
  auto source = std::unique_ptr<QuadrantClipSource>(new QuadrantClipSource());
  const EncodedClip clip =
      encodeQuadrantClip(source->folder_.path(), "libx264", "yuv420p", width, height, frames);
  if (!clip.why.empty()) {
    *why = clip.why;
    return nullptr;
  }
  source->stream_ = clip.stream + accessUnitDelimiter(false);
  source->framesPerClip_ = frames;
  source->decoder_.setCodecID(1);
  if (!source->feed()) {
    *why = "the decoder refused the clip";
    return nullptr;
  }
  return source;
}

bool QuadrantClipSource::feed() { return decoder_.sendVideoInput({1, stream_}); }

bool QuadrantClipSource::next(AVMediaDecodedVideoFrame* frame) {
  if (taken_ > 0 && taken_ % framesPerClip_ == 0) {
    decoder_.close();  // frames still held stay valid until they are released
    if (!feed()) return false;
  }
  const bool got = waitUntil([&] { return decoder_.takeVideoFrame(frame); }, allowed(10s));
  if (got) ++taken_;
  return got;
}

void QuadrantClipSource::connect(AVMediaRender* render) {
  QObject::connect(
      render, &AVMediaRender::frameReleased, render,
      [this](const AVMediaDecodedVideoFrame& frame) {
        decoder_.releaseVideoFrame(frame);
        released_.fetch_add(1);
      },
      Qt::DirectConnection);
}

OwnedFrame::OwnedFrame(int width, int height, long long pts) {
  QImage image(width, height, QImage::Format_ARGB32);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      image.setPixelColor(x, y,
                          kQuadrantColors[(y < height / 2 ? 0 : 2) + (x < width / 2 ? 0 : 1)]);
    }
  }
  pixels = QByteArray(reinterpret_cast<const char*>(image.constBits()), image.sizeInBytes());
  frame.source = 0;
  frame.pixelFormat = 28;  // BGRA in memory: what ARGB32 is on little-endian machines
  frame.width = width;
  frame.height = height;
  frame.lineSizes[0] = static_cast<int>(image.bytesPerLine());
  frame.planes[0] = reinterpret_cast<std::uint8_t*>(pixels.data());
  frame.pts = pts;
}

QImage awaitReadback(AVMediaRenderHost* host, AVMediaRender* render, unsigned long long handle) {
  QImage image;
  GraphicsFrame frame;
  AVMediaError error = 0;
  // Drop what was read back earlier, then ask for a fresh draw.
  while (render->acquireOutputFrame(handle, &frame, nullptr, &error)) {
    render->releaseOutputFrame(handle, &frame, &error);
  }
  host->postDrawFrame();
  const bool got = waitUntil(
      [&] {
        if (!render->acquireOutputFrame(handle, &frame, nullptr, &error)) return false;
        image = QImage(frame.pixels, frame.width, frame.height, frame.lineSize,
                       QImage::Format_ARGB32)
                    .copy();
        render->releaseOutputFrame(handle, &frame, &error);
        return true;
      },
      allowed(10s));
  return got ? image : QImage();
}

std::vector<QColor> quadrantCentres(const QImage& image, const QRectF& area) {
  std::vector<QColor> colors;
  for (const QPointF& at : {QPointF(0.25, 0.25), QPointF(0.75, 0.25), QPointF(0.25, 0.75),
                            QPointF(0.75, 0.75)}) {
    const double fx = area.x() + at.x() * area.width();
    const double fy = area.y() + at.y() * area.height();
    colors.push_back(image.pixelColor(std::min(image.width() - 1, int(fx * image.width())),
                                      std::min(image.height() - 1, int(fy * image.height()))));
  }
  return colors;
}

}  // namespace render_test
