// Output targets of a renderer: the tasks' errors, asynchronous requests, colour adjustment
// and the watermark and record-annotation overlays in read-back pictures.

#include <gtest/gtest.h>

#include <chrono>
#include <mutex>

#include "gpu_environment.h"
#include "render_fixture.h"
#include "testsupport/child_process.h"
#include "testsupport/deadline.h"

namespace {

using namespace std::chrono_literals;
using render_test::kBlack;
using render_test::kBlue;
using render_test::kGreen;
using render_test::kRed;
using render_test::kWhite;
using zeph::testing::allowed;
using zeph::testing::waitUntil;

class OutputTargetTest : public render_test::RendererTestBase {
 protected:
  OutputTargetTest() : RendererTestBase(QStringLiteral("device-out")) {}
  void SetUp() override {
    RendererTestBase::SetUp();
    if (IsSkipped()) return;
    render_->open();
    render_->postVideoFrame(frame_.frame);
  }

  unsigned long long create(const AVMediaRenderOutputTargetParams& params) {
    unsigned long long handle = 0;
    QString text;
    AVMediaError error = 0;
    EXPECT_TRUE(render_->createOutputTarget(params, &handle, &text, &error))
        << text.toStdString() << " " << error;
    return handle;
  }

  render_test::OwnedFrame frame_{96, 64, 1};
};

AVMediaRenderOutputTargetParams sized(int width, int height) {
  AVMediaRenderOutputTargetParams params;
  params.width = width;
  params.height = height;
  return params;
}

TEST_F(OutputTargetTest, RequestsAreCheckedBeforeAnyRenderTask) {
  unsigned long long handle = 99;
  QString text;
  AVMediaError error = 0;
  EXPECT_FALSE(render_->createOutputTarget(sized(0, 720), &handle, &text, &error));
  EXPECT_EQ(handle, 0u);
  EXPECT_EQ(error, 39);
  EXPECT_EQ(text, "recorder output size is invalid");
  EXPECT_TRUE(render_->destroyOutputTarget(0, &error));
  EXPECT_EQ(error, 0);
  GraphicsFrame empty;
  EXPECT_TRUE(render_->releaseOutputFrame(5, &empty, &error));
  EXPECT_FALSE(render_->updateOutputTarget(0, sized(10, 10), &text, &error));
  EXPECT_EQ(error, 36);
  EXPECT_EQ(text, "output target handle is invalid");
  EXPECT_FALSE(render_->acquireOutputFrame(0, &empty, &text, &error));
  EXPECT_EQ(error, 49);
  EXPECT_FALSE(render_->destroyOutputTarget(12345, &error));
  EXPECT_EQ(error, 36);
  GraphicsFrame foreign;
  std::uint8_t pixel[4] = {};
  foreign.pixels = pixel;
  foreign.width = foreign.height = 1;
  EXPECT_FALSE(render_->releaseOutputFrame(0, &foreign, &error));
  EXPECT_EQ(error, 50);
}

TEST_F(OutputTargetTest, HardwareFrameSlotsAreRefusedWith47) {
  AVMediaRenderHardwareFrameSlot frameSlots[3];
  frameSlots[0].state = 2;
  frameSlots[0].busy = true;
  frameSlots[1].state = 3;
  frameSlots[1].handle = 7;
  std::mutex slotMutex;
  AVMediaRenderOutputTargetParams params = sized(32, 32);
  params.hardwareFrameSlots = frameSlots;
  params.hardwareFrameSlotCount = 3;
  params.hardwareFrameSlotMutex = &slotMutex;
  unsigned long long handle = 0;
  QString text;
  AVMediaError error = 0;
  EXPECT_FALSE(render_->createOutputTarget(params, &handle, &text, &error));
  EXPECT_EQ(error, 47);
  EXPECT_EQ(text, "render d3d11 shared texture open is not supported");
  EXPECT_EQ(handle, 0u);
  EXPECT_EQ(frameSlots[0].state, 0);
  EXPECT_FALSE(frameSlots[0].busy);
  EXPECT_EQ(frameSlots[1].state, 3);  // a slot in state 3 keeps its state and handle
  EXPECT_EQ(frameSlots[1].handle, 7u);
  // The handle counter moved on even for the refused target.
  EXPECT_EQ(create(sized(32, 32)), 2u);
}

TEST_F(OutputTargetTest, AsyncAcquireAndReleaseDeliverTheReadBackPicture) {
  const unsigned long long handle = create(sized(96, 64));
  std::shared_ptr<AVMediaRenderOutputFrameRequest> request;
  AVMediaError error = 0;
  ASSERT_TRUE(waitUntil(
      [&] {
        host_->postDrawFrame();
        if (!render_->acquireOutputFrameAsync(handle, &request, &error)) return false;
        return request->wait() == AVMediaRenderOutputFrameRequestDone;
      },
      allowed(10s)));
  GraphicsFrame frame = request->frame;
  EXPECT_EQ(frame.width, 96);
  EXPECT_EQ(frame.format, 28);
  EXPECT_TRUE(render_test::near(render_test::pixelAt(frame, 0.25, 0.25), kRed, 8));
  std::shared_ptr<AVMediaRenderOutputFrameRequest> released;
  ASSERT_TRUE(render_->releaseOutputFrameAsync(handle, &frame, &released, &error));
  EXPECT_EQ(frame.pixels, nullptr);
  EXPECT_EQ(released->wait(), AVMediaRenderOutputFrameRequestDone);
}

TEST_F(OutputTargetTest, CancelledAndDroppedAsyncRequestsEndCancelled) {
  const unsigned long long handle = create(sized(32, 32));
  std::shared_ptr<AVMediaRenderOutputFrameRequest> request;
  AVMediaError error = 0;
  {
    render_test::RenderThreadBlock block(host_);
    ASSERT_TRUE(render_->acquireOutputFrameAsync(handle, &request, &error));
    request->cancelled.store(true);
  }
  EXPECT_EQ(request->wait(), AVMediaRenderOutputFrameRequestCancelled);
  EXPECT_EQ(request->frame.pixels, nullptr);
  EXPECT_EQ(request->text, "output frame acquire request was canceled");

  // A record the render thread never runs still completes its request.
  AVMediaRender idle(host_, QStringLiteral("idle"));
  std::shared_ptr<AVMediaRenderOutputFrameRequest> dropped;
  render_->close();
  {
    render_test::RenderThreadBlock block(host_);
    ASSERT_TRUE(idle.acquireOutputFrameAsync(4, &dropped, &error));
    host_->requestStop(true);
  }
  EXPECT_EQ(dropped->wait(), AVMediaRenderOutputFrameRequestCancelled);
}

// The colour rows of an adjusted target mix the channels; turns and mirror still apply.
TEST_F(OutputTargetTest, ColourAdjustmentRowsMixTheChannels) {
  struct Case {
    const char* name;
    std::array<float, 4> r, g, b;
    int rotation;
    bool mirror;
    std::vector<QColor> quadrants;
  } cases[] = {
      {"identity", {1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}, 0, false,
       {kRed, kGreen, kBlue, kWhite}},
      {"red and blue swapped", {0, 0, 1, 0}, {0, 1, 0, 0}, {1, 0, 0, 0}, 0, false,
       {kBlue, kGreen, kRed, kWhite}},
      {"half grey offset", {0, 0, 0, 0.5f}, {0, 0, 0, 0.5f}, {0, 0, 0, 0.5f}, 0, false,
       {QColor(128, 128, 128), QColor(128, 128, 128), QColor(128, 128, 128),
        QColor(128, 128, 128)}},
      {"quarter turn mirrored", {1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}, 1, true,
       {kRed, kBlue, kGreen, kWhite}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    AVMediaRenderOutputTargetParams params = sized(96, 96);
    params.colorAdjustment = true;
    params.colorRowR = c.r;
    params.colorRowG = c.g;
    params.colorRowB = c.b;
    params.rotation = c.rotation;
    params.mirror = c.mirror;
    const unsigned long long handle = create(params);
    const QImage image = render_test::awaitReadback(host_, render_.get(), handle);
    ASSERT_FALSE(image.isNull());
    const auto seen = render_test::quadrantCentres(image);
    for (std::size_t i = 0; i < 4; ++i) {
      EXPECT_TRUE(render_test::near(seen[i], c.quadrants[i], 12))
          << "quadrant " << i << " is " << seen[i].name().toStdString();
    }
    AVMediaError error = 0;
    render_->destroyOutputTarget(handle, &error);
  }
  EXPECT_TRUE(errors().empty());
}

// The watermark is blended at its mapped rect with its opacity, and the annotation covers
// the whole target over the picture.
TEST_F(OutputTargetTest, WatermarkAndAnnotationAreDrawnWhereTheyAreMapped) {
  QImage mark(20, 10, QImage::Format_ARGB32);
  mark.fill(QColor(0, 255, 0));
  AVMediaWaterMask waterMask;
  waterMask.enabled = true;
  waterMask.image = mark;
  waterMask.fixedSize = 1;
  waterMask.fixedWidth = 20;
  waterMask.fixedHeight = 10;
  waterMask.horizontalAlignment = 1;
  waterMask.verticalAlignment = 1;
  waterMask.opacity = 0.5f;
  render_->setWaterMask(waterMask);
  QImage annotation(96, 64, QImage::Format_ARGB32);
  annotation.fill(Qt::transparent);
  for (int y = 40; y < 56; ++y) {
    for (int x = 8; x < 24; ++x) annotation.setPixelColor(x, y, QColor(255, 255, 0));
  }
  render_->setRecordAnnotationOverlay(annotation);
  AVMediaRenderOutputTargetParams params = sized(96, 64);
  params.recordAnnotation = true;
  const unsigned long long handle = create(params);
  const QImage image = render_test::awaitReadback(host_, render_.get(), handle);
  ASSERT_FALSE(image.isNull());
  EXPECT_TRUE(render_test::near(image.pixelColor(10, 5), QColor(128, 128, 0), 12))
      << image.pixelColor(10, 5).name().toStdString();
  EXPECT_TRUE(render_test::near(image.pixelColor(30, 5), kRed, 8));
  EXPECT_TRUE(render_test::near(image.pixelColor(16, 48), QColor(255, 255, 0), 8));
  EXPECT_TRUE(render_test::near(image.pixelColor(30, 48), kBlue, 8));
  EXPECT_TRUE(errors().empty());
}

TEST_F(OutputTargetTest, PremultipliedAnnotationIsDroppedWithItsCacheKey) {
  std::atomic<qint64> invalidated{0};
  QObject::connect(render_.get(), &AVMediaRender::recordAnnotationOverlayInvalidated,
                   render_.get(), [&](qint64 key) { invalidated.store(key); },
                   Qt::DirectConnection);
  QImage annotation(16, 16, QImage::Format_ARGB32_Premultiplied);
  annotation.fill(Qt::transparent);
  render_->setRecordAnnotationOverlay(annotation);
  ASSERT_TRUE(waitUntil(
      [&] {
        host_->postDrawFrame();
        return invalidated.load() != 0;
      },
      allowed(10s)));
  EXPECT_EQ(invalidated.load(), annotation.cacheKey());
  EXPECT_TRUE(errors().empty());  // a dropped annotation never stops the renderer
}

TEST_F(OutputTargetTest, AnEnabledWatermarkWithoutImageFailsTheTargetPassWith21) {
  AVMediaWaterMask waterMask;
  waterMask.enabled = true;
  render_->setWaterMask(waterMask);
  create(sized(32, 32));
  ASSERT_TRUE(waitUntil(
      [&] {
        host_->postDrawFrame();
        return !errors().empty();
      },
      allowed(10s)));
  EXPECT_EQ(errors(), std::vector<int>{21});
  EXPECT_TRUE(render_->isStopped());
}

}  // namespace
