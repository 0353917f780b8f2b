// The per-device renderer on the render host: decoded frames corrected, drawn and read back
// through output targets.

#include <gtest/gtest.h>

extern "C" {
#include <libavutil/pixfmt.h>
}

#include <chrono>
#include <cstdint>
#include <mutex>
#include <vector>

#include "av/av_media_frame_lock.h"
#include "av/av_media_screen_wall.h"
#include "capture_surface.h"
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

class RendererTest : public render_test::RendererTestBase {
 protected:
  RendererTest() : RendererTestBase(QStringLiteral("device-1")) {}

  unsigned long long createTarget(AVMediaRenderOutputTargetParams params) {
    unsigned long long handle = 0;
    QString text;
    AVMediaError error = 0;
    EXPECT_TRUE(render_->createOutputTarget(params, &handle, &text, &error))
        << text.toStdString() << " " << error;
    return handle;
  }

};

AVMediaRenderOutputTargetParams targetOf(QSize size) {
  AVMediaRenderOutputTargetParams params;
  params.width = size.width();
  params.height = size.height();
  return params;
}

struct CorrectionCase {
  const char* name;
  AVMediaSourceCorrection correction;
  QSize output;
  std::vector<QColor> quadrants;  // top left, top right, bottom left, bottom right
  QRectF pictureArea{0, 0, 1, 1};  // where the picture lies in the output
};

// A decoded four-colour clip drawn through each correction: the active source has the
// corrected size and the read-back picture shows the quadrants where the correction puts them.
TEST_F(RendererTest, CorrectionsPlaceTheQuadrantsOfADecodedClip) {
  std::string why;
  auto clip = render_test::QuadrantClipSource::make(96, 64, 4, &why);
  ASSERT_TRUE(clip) << why;
  clip->connect(render_.get());
  render_->open();
  render_->setColorSpace(1);  // the clip is BT.601, limited range
  const CorrectionCase cases[] = {
      {"none", {}, {96, 64}, {kRed, kGreen, kBlue, kWhite}},
      {"quarter turn", {QMargins(), {-1, -1}, 1, 0}, {64, 96}, {kBlue, kRed, kWhite, kGreen}},
      {"half turn", {QMargins(), {-1, -1}, 2, 0}, {96, 64}, {kWhite, kBlue, kGreen, kRed}},
      {"three quarter turns", {QMargins(), {-1, -1}, 3, 0}, {64, 96},
       {kGreen, kWhite, kRed, kBlue}},
      {"requested size", {QMargins(), {128, 48}, 0, 0}, {128, 48}, {kRed, kGreen, kBlue, kWhite}},
      {"short side limit", {QMargins(), {-1, -1}, 0, 32}, {48, 32}, {kRed, kGreen, kBlue, kWhite}},
      {"pad left", {QMargins(96, 0, 0, 0), {-1, -1}, 0, 0}, {192, 64},
       {kRed, kGreen, kBlue, kWhite}, QRectF(0.5, 0, 0.5, 1)},
      {"crop left half", {QMargins(-48, 0, 0, 0), {-1, -1}, 0, 0}, {48, 64},
       {kGreen, kGreen, kWhite, kWhite}},
  };
  for (const CorrectionCase& c : cases) {
    SCOPED_TRACE(c.name);
    render_->setSourceCorrection(c.correction);
    const int releasedBefore = clip->released();
    AVMediaDecodedVideoFrame frame;
    ASSERT_TRUE(clip->next(&frame));
    render_->postVideoFrame(frame);
    ASSERT_TRUE(waitUntil([&] { return clip->released() > releasedBefore; }, allowed(10s)));
    QSize active;
    render_test::runOnRenderThread(host_, [&] { active = render_->activeSourceSizeOnThread(); });
    EXPECT_EQ(active, c.output);
    const unsigned long long handle = createTarget(targetOf(c.output));
    const QImage image = render_test::awaitReadback(host_, render_.get(), handle);
    ASSERT_FALSE(image.isNull());
    const std::vector<QColor> seen = render_test::quadrantCentres(image, c.pictureArea);
    for (std::size_t i = 0; i < 4; ++i) {
      EXPECT_TRUE(render_test::near(seen[i], c.quadrants[i]))
          << "quadrant " << i << " is " << seen[i].name().toStdString();
    }
    if (c.pictureArea.x() > 0) {
      EXPECT_TRUE(render_test::near(image.pixelColor(5, image.height() / 2), kBlack));
    }
    AVMediaError error = 0;
    EXPECT_TRUE(render_->destroyOutputTarget(handle, &error));
  }
  EXPECT_TRUE(errors().empty());
}

// Fit keeps the picture's aspect inside the target with black bars; fill stretches it; the
// target's own quarter turns and mirror turn the picture it shows.
TEST_F(RendererTest, OutputTargetsFitFillTurnAndMirrorThePicture) {
  render_->open();
  render_test::OwnedFrame owned(96, 64, 1);
  render_->postVideoFrame(owned.frame);
  struct Case {
    const char* name;
    bool fit;
    int rotation;
    bool mirror;
    std::vector<QColor> quadrants;
    QRectF pictureArea;
  } cases[] = {
      {"fill", false, 0, false, {kRed, kGreen, kBlue, kWhite}, QRectF(0, 0, 1, 1)},
      {"fit", true, 0, false, {kRed, kGreen, kBlue, kWhite}, QRectF(0.25, 0, 0.5, 1)},
      {"mirror", false, 0, true, {kGreen, kRed, kWhite, kBlue}, QRectF(0, 0, 1, 1)},
      {"quarter turn", false, 1, false, {kBlue, kRed, kWhite, kGreen}, QRectF(0, 0, 1, 1)},
      {"quarter turn mirrored", false, 1, true, {kRed, kBlue, kGreen, kWhite},
       QRectF(0, 0, 1, 1)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    AVMediaRenderOutputTargetParams params = targetOf({192, 64});
    params.fitToActiveSource = c.fit;
    params.rotation = c.rotation;
    params.mirror = c.mirror;
    const unsigned long long handle = createTarget(params);
    const QImage image = render_test::awaitReadback(host_, render_.get(), handle);
    ASSERT_FALSE(image.isNull());
    const auto seen = render_test::quadrantCentres(image, c.pictureArea);
    for (std::size_t i = 0; i < 4; ++i) {
      EXPECT_TRUE(render_test::near(seen[i], c.quadrants[i], 8))
          << "quadrant " << i << " is " << seen[i].name().toStdString();
    }
    if (c.fit) {
      EXPECT_TRUE(render_test::near(image.pixelColor(4, 32), kBlack, 8));
      EXPECT_TRUE(render_test::near(image.pixelColor(187, 32), kBlack, 8));
    }
    AVMediaError error = 0;
    render_->destroyOutputTarget(handle, &error);
  }
  render_->close();
}

// The sizes of a full HD picture: turned a quarter, and drawn at a requested size.
TEST_F(RendererTest, ActiveSourceFollowsTheCorrectedSize) {
  render_->open();
  struct Case {
    const char* name;
    AVMediaSourceCorrection correction;
    QSize size;
    int kind;
  } cases[] = {
      {"quarter turn", {QMargins(), {-1, -1}, 1, 0}, {1080, 1920},
       AVMediaRenderFrameSourceCorrectedTexture},
      {"requested size", {QMargins(), {1280, 720}, 0, 0}, {1280, 720},
       AVMediaRenderFrameSourceCorrectedTexture},
      {"no correction", {}, {1920, 1080}, AVMediaRenderFrameSourceFrameTexture},
  };
  std::atomic<int> released{0};
  QObject::connect(render_.get(), &AVMediaRender::frameReleased, render_.get(),
                   [&](const AVMediaDecodedVideoFrame&) { released.fetch_add(1); },
                   Qt::DirectConnection);
  render_test::OwnedFrame owned(1920, 1080, 1);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    render_->setSourceCorrection(c.correction);
    const int before = released.load();
    render_->postVideoFrame(owned.frame);
    ASSERT_TRUE(waitUntil([&] { return released.load() > before; }, allowed(10s)));
    QSize size;
    int kind = -1;
    render_test::runOnRenderThread(host_, [&] {
      size = render_->activeSourceSizeOnThread();
      kind = render_->activeSourceKindOnThread();
    });
    EXPECT_EQ(size, c.size);
    EXPECT_EQ(kind, c.kind);
  }
  EXPECT_TRUE(errors().empty());
}

TEST_F(RendererTest, MarginsThatLeaveNoPictureStopTheRendererWithError9) {
  render_->open();
  render_->setSourceCorrection({QMargins(-96, 0, 0, 0), {-1, -1}, 0, 0});
  std::atomic<int> released{0};
  QObject::connect(render_.get(), &AVMediaRender::frameReleased, render_.get(),
                   [&](const AVMediaDecodedVideoFrame&) { released.fetch_add(1); },
                   Qt::DirectConnection);
  render_test::OwnedFrame owned(96, 64, 1);
  render_->postVideoFrame(owned.frame);
  ASSERT_TRUE(waitUntil([&] { return !errors().empty(); }, allowed(10s)));
  EXPECT_EQ(errors(), std::vector<int>{9});
  EXPECT_TRUE(render_->isStopped());
  EXPECT_TRUE(waitUntil([&] { return released.load() == 1; }, allowed(10s)));
}

// Ten frames between two draws: the nine older ones go back at once in posting order, the
// newest after the submit that drew it.
TEST_F(RendererTest, OnlyTheNewestOfTheFramesPostedBetweenDrawsIsDrawn) {
  render_->open();
  std::mutex mutex;
  std::vector<long long> released;
  QObject::connect(render_.get(), &AVMediaRender::frameReleased, render_.get(),
                   [&](const AVMediaDecodedVideoFrame& frame) {
                     std::lock_guard lock(mutex);
                     released.push_back(frame.pts);
                   },
                   Qt::DirectConnection);
  std::vector<std::unique_ptr<render_test::OwnedFrame>> frames;
  {
    render_test::RenderThreadBlock block(host_);
    for (int i = 0; i < 10; ++i) {
      frames.push_back(std::make_unique<render_test::OwnedFrame>(32, 32, i));
      render_->postVideoFrame(frames.back()->frame);
    }
  }
  ASSERT_TRUE(waitUntil(
      [&] {
        std::lock_guard lock(mutex);
        return released.size() == 10;
      },
      allowed(10s)));
  EXPECT_EQ(released, (std::vector<long long>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9}));
  EXPECT_EQ(render_->takeRenderedFrameCount(), 1);
}

TEST_F(RendererTest, ClosingGivesBackEveryFrameStillWaiting) {
  render_->open();
  std::atomic<int> released{0};
  QObject::connect(render_.get(), &AVMediaRender::frameReleased, render_.get(),
                   [&](const AVMediaDecodedVideoFrame&) { released.fetch_add(1); },
                   Qt::DirectConnection);
  render_test::OwnedFrame a(32, 32, 1);
  render_test::OwnedFrame b(32, 32, 2);
  {
    render_test::RenderThreadBlock block(host_);
    render_->postVideoFrame(a.frame);
    render_->postVideoFrame(b.frame);
    EXPECT_EQ(released.load(), 0);
  }
  render_->close();
  EXPECT_EQ(released.load(), 2);
  EXPECT_FALSE(render_->isOpen());
}

// A render thread that stopped first took the device with it: closing afterwards gives the
// frames back without touching the device again.
TEST_F(RendererTest, ClosingAfterTheRenderThreadStoppedTouchesNoDevice) {
  render_->open();
  AVMediaRenderOutputTargetParams params;
  params.width = 32;
  params.height = 32;
  params.colorAdjustment = true;
  unsigned long long handle = 0;
  AVMediaError error = 0;
  ASSERT_TRUE(render_->createOutputTarget(params, &handle, nullptr, &error));
  std::atomic<int> released{0};
  QObject::connect(render_.get(), &AVMediaRender::frameReleased, render_.get(),
                   [&](const AVMediaDecodedVideoFrame&) { released.fetch_add(1); },
                   Qt::DirectConnection);
  render_test::CaptureSurface surface;
  AVMediaScreenWall wall(host_, &surface);
  wall.resize(16, 16);
  wall.open();
  render_test::OwnedFrame owned(32, 32, 1);
  render_->postVideoFrame(owned.frame);
  ASSERT_TRUE(waitUntil([&] { return released.load() == 1 && surface.count() > 0; },
                        allowed(10s)));
  host_->waitStop();
  render_test::OwnedFrame late(32, 32, 2);
  render_->postVideoFrame(late.frame);
  render_->close();
  EXPECT_EQ(released.load(), 2);
  EXPECT_FALSE(render_->isOpen());
  wall.close();
}

std::atomic<int> g_busyLockCalls{0};

int busyLock(LM_DecoderFrame*) {
  g_busyLockCalls.fetch_add(1);
  return -4;
}

// A frame whose lock stays busy holds the render thread in its 10 ms wait; closing ends the
// wait, gives the frame back and reports nothing.
TEST_F(RendererTest, ClosingEndsTheWaitForABusyFrame) {
  AVMediaSetFrameLockFunctions(&busyLock, &busyLock);
  render_->open();
  std::atomic<int> released{0};
  QObject::connect(render_.get(), &AVMediaRender::frameReleased, render_.get(),
                   [&](const AVMediaDecodedVideoFrame&) { released.fetch_add(1); },
                   Qt::DirectConnection);
  render_test::OwnedFrame owned(32, 32, 1);
  owned.frame.source = 1;  // as if held by the media core
  int dummy = 0;
  owned.frame.nativeFrame = &dummy;
  g_busyLockCalls.store(0);
  render_->postVideoFrame(owned.frame);
  ASSERT_TRUE(waitUntil([&] { return g_busyLockCalls.load() >= 3; }, allowed(10s)));
  render_->close();
  AVMediaSetFrameLockFunctions(nullptr, nullptr);
  EXPECT_EQ(released.load(), 1);
  EXPECT_TRUE(errors().empty());
}

TEST(RendererWithoutHostTest, OpensAtOnceAndStopsWithError11) {
  AVMediaRender render(nullptr, QStringLiteral("lonely"));
  std::vector<int> errors;
  QObject::connect(&render, &AVMediaRender::errorOccurred, &render,
                   [&](int error) { errors.push_back(error); });
  render.open();
  EXPECT_TRUE(render.isOpen());
  EXPECT_TRUE(render.isStopped());
  EXPECT_EQ(errors, std::vector<int>{11});
  render_test::OwnedFrame frame(16, 16, 7);
  int released = 0;
  QObject::connect(&render, &AVMediaRender::frameReleased, &render,
                   [&](const AVMediaDecodedVideoFrame&) { ++released; });
  render.postVideoFrame(frame.frame);
  render.close();
  EXPECT_EQ(released, 1);
}

struct FlatPictureCase {
  const char* name;
  int pixelFormat;  // yuv420p10le or gray8
  int colorSpace;
  std::uint16_t y, cb, cr;
  QColor expected;
};

// A flat picture converts with the levels of its own format: 10-bit limited range has black
// 64, white 940 and chroma centred on 512 over 896 steps (the 8-bit levels scaled down leave
// grey, white and every colour a level or two off), and a grey picture has no chroma at all.
TEST_F(RendererTest, FlatPicturesConvertWithTheLevelsOfTheirFormat) {
  render_->open();
  const FlatPictureCase cases[] = {
      {"10-bit BT.601 limited grey", AV_PIX_FMT_YUV420P10LE, 1, 356, 512, 512, QColor(85, 85, 85)},
      {"10-bit BT.601 limited red tint", AV_PIX_FMT_YUV420P10LE, 1, 356, 512, 602,
       QColor(121, 67, 85)},
      {"10-bit BT.709 limited red tint", AV_PIX_FMT_YUV420P10LE, 2, 356, 512, 602,
       QColor(125, 73, 85)},
      {"10-bit BT.709 limited white", AV_PIX_FMT_YUV420P10LE, 2, 940, 512, 512,
       QColor(255, 255, 255)},
      {"10-bit BT.709 full grey", AV_PIX_FMT_YUV420P10LE, 3, 341, 512, 512, QColor(85, 85, 85)},
      {"8-bit grey, full range by its format", AV_PIX_FMT_GRAY8, 1, 126, 0, 0,
       QColor(126, 126, 126)},
  };
  const int width = 16;
  const int height = 8;
  unsigned long long handle = 0;
  for (const FlatPictureCase& c : cases) {
    SCOPED_TRACE(c.name);
    render_->setColorSpace(c.colorSpace);
    std::vector<std::uint16_t> luma(width * height, c.y);
    std::vector<std::uint16_t> blue(width * height / 4, c.cb);
    std::vector<std::uint16_t> red(width * height / 4, c.cr);
    std::vector<std::uint8_t> grey(width * height, static_cast<std::uint8_t>(c.y));
    AVMediaDecodedVideoFrame frame;
    frame.pixelFormat = c.pixelFormat;
    frame.width = width;
    frame.height = height;
    if (c.pixelFormat == AV_PIX_FMT_GRAY8) {
      frame.lineSizes[0] = width;
      frame.planes[0] = grey.data();
    } else {
      frame.lineSizes[0] = width * 2;
      frame.lineSizes[1] = frame.lineSizes[2] = width;
      frame.planes[0] = reinterpret_cast<std::uint8_t*>(luma.data());
      frame.planes[1] = reinterpret_cast<std::uint8_t*>(blue.data());
      frame.planes[2] = reinterpret_cast<std::uint8_t*>(red.data());
    }
    render_->postVideoFrame(frame);
    if (handle == 0) handle = createTarget(targetOf({width, height}));
    const QImage image = render_test::awaitReadback(host_, render_.get(), handle);
    ASSERT_FALSE(image.isNull());
    const QColor seen = image.pixelColor(width / 2, height / 2);
    EXPECT_EQ(seen.rgb(), c.expected.rgb()) << seen.name().toStdString();
  }
  EXPECT_TRUE(errors().empty());
}

}  // namespace
