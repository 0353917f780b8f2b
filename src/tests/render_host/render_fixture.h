#ifndef ZEPH_TESTS_RENDER_HOST_RENDER_FIXTURE_H
#define ZEPH_TESTS_RENDER_HOST_RENDER_FIXTURE_H

#include <gtest/gtest.h>

#include <QImage>

#include <atomic>
#include <memory>
#include <mutex>
#include <vector>

#include "av/av_media_decode.h"
#include "av/av_media_render.h"
#include "av/av_media_render_host.h"
#include "media_fixtures.h"
#include "testsupport/loopback_services.h"

namespace render_test {

// A host with its OpenGL device on the private display; tests skip without one.
class RenderHostTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  // Keeps every error `render` reports, in order.
  void collectErrors(AVMediaRender* render);
  std::vector<int> errors();

  AVMediaRenderHost* host_ = nullptr;

 private:
  std::mutex errorsMutex_;
  std::vector<int> errors_;
};

// A render host with one device's renderer, `render_`, made (and watched for errors) at set-up.
class RendererTestBase : public RenderHostTest {
 protected:
  explicit RendererTestBase(QString deviceId) : deviceId_(std::move(deviceId)) {}
  void SetUp() override {
    RenderHostTest::SetUp();
    if (IsSkipped()) return;
    render_ = std::make_unique<AVMediaRender>(host_, deviceId_);
    collectErrors(render_.get());
  }
  void TearDown() override {
    render_.reset();
    RenderHostTest::TearDown();
  }

  std::unique_ptr<AVMediaRender> render_;

 private:
  QString deviceId_;
};

// Frames of a decoded four-quadrant clip; each frame is given back when the renderer
// releases it.
class QuadrantClipSource {
 public:
  // Null with `why` when the clip cannot be made.
  static std::unique_ptr<QuadrantClipSource> make(int width, int height, int frames,
                                                  std::string* why);
  // Waits for the next decoded frame (the previous one must have been released). The media
  // core keeps four decoded frames at most, so the clip is short and fed again when used up.
  bool next(AVMediaDecodedVideoFrame* frame);
  void connect(AVMediaRender* render);
  int released() const { return released_.load(); }

 private:
  bool feed();

  zeph::testing::TemporaryFolder folder_;
  QByteArray stream_;
  int framesPerClip_ = 0;
  int taken_ = 0;
  AVMediaDecode decoder_{AVMediaDecodeVideo};
  std::atomic<int> released_{0};
};

// A 2 x 2 quadrant picture in BGRA owned by the test (source 0), tagged by its time.
struct OwnedFrame {
  OwnedFrame(int width, int height, long long pts);
  AVMediaDecodedVideoFrame frame;
  QByteArray pixels;
};

// Waits for the next picture read back from an output target (a draw is requested first).
QImage awaitReadback(AVMediaRenderHost* host, AVMediaRender* render, unsigned long long handle);

// Colour at the centre of each quadrant: top left, top right, bottom left, bottom right.
std::vector<QColor> quadrantCentres(const QImage& image, const QRectF& area = QRectF(0, 0, 1, 1));

}  // namespace render_test

#endif  // ZEPH_TESTS_RENDER_HOST_RENDER_FIXTURE_H
