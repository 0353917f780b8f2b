// The screen wall on the shared render host: devices fitted into cells over a black backing,
// valid render rects, and one error per opening.

#include <gtest/gtest.h>

#include <chrono>
#include <mutex>

#include "av/av_media_screen_wall.h"
#include "av/graphics/graphics_faults.h"
#include "capture_surface.h"
#include "gpu_environment.h"
#include "render_fixture.h"
#include "testsupport/child_process.h"
#include "testsupport/deadline.h"

namespace {

using namespace std::chrono_literals;
using render_test::kQuadrantColors;
using zeph::testing::allowed;
using zeph::testing::waitUntil;

QRect corners(int left, int top, int right, int bottom) {
  return QRect(QPoint(left, top), QPoint(right, bottom));
}

class ScreenWallTest : public render_test::RenderHostTest {
 protected:
  void TearDown() override {
    GraphicsFaults::clear();
    RenderHostTest::TearDown();
  }

  void watch(AVMediaScreenWall& wall) {
    QObject::connect(&wall, &AVMediaScreenWall::errorOccurred, &wall,
                     [this](int error) {
                       std::lock_guard lock(mutex_);
                       errors_.push_back(error);
                     },
                     Qt::DirectConnection);
    QObject::connect(&wall, &AVMediaScreenWall::validRenderRectChanged, &wall,
                     [this](const QString& id, const QRect& rect) {
                       std::lock_guard lock(mutex_);
                       rects_.emplace_back(id, rect);
                     },
                     Qt::DirectConnection);
  }
  std::vector<int> errors() {
    std::lock_guard lock(mutex_);
    return errors_;
  }
  std::vector<std::pair<QString, QRect>> rects() {
    std::lock_guard lock(mutex_);
    return rects_;
  }

  std::mutex mutex_;
  std::vector<int> errors_;
  std::vector<std::pair<QString, QRect>> rects_;
};

TEST_F(ScreenWallTest, TwoDevicesAreFittedIntoTheirCellsOverBlack) {
  AVMediaRender wide(host_, QStringLiteral("wide"));
  AVMediaRender tall(host_, QStringLiteral("tall"));
  wide.open();
  tall.open();
  render_test::OwnedFrame wideFrame(96, 64, 1);
  render_test::OwnedFrame tallFrame(64, 96, 1);
  wide.postVideoFrame(wideFrame.frame);
  tall.postVideoFrame(tallFrame.frame);

  render_test::CaptureSurface surface;
  AVMediaScreenWall wall(host_, &surface);
  watch(wall);
  wall.resize(220, 100);
  wall.setClearColor(QColor(64, 64, 64));
  wall.open();
  wall.setRenderTargets({{0, QStringLiteral("wide"), corners(0, 0, 99, 99)},
                         {1, QStringLiteral("tall"), corners(100, 0, 199, 99)},
                         {2, QString(), corners(0, 0, 10, 10)}},
                        corners(0, 0, 219, 99), 0);
  ASSERT_TRUE(waitUntil(
      [&] {
        host_->postDrawFrame();
        return wall.validRenderRect("wide").isValid() && wall.validRenderRect("tall").isValid();
      },
      allowed(10s)));
  EXPECT_EQ(wall.validRenderRect("wide"), corners(0, 16, 99, 82));
  EXPECT_EQ(wall.validRenderRect("tall"), corners(116, 0, 182, 99));
  QImage shown;
  ASSERT_TRUE(waitUntil(
      [&] {
        host_->postDrawFrame();
        shown = surface.last();
        return !shown.isNull() && render_test::near(shown.pixelColor(150, 75), kQuadrantColors[3], 8);
      },
      allowed(10s)));
  EXPECT_TRUE(render_test::near(shown.pixelColor(25, 32), kQuadrantColors[0], 8));
  EXPECT_TRUE(render_test::near(shown.pixelColor(75, 66), kQuadrantColors[3], 8));
  EXPECT_TRUE(render_test::near(shown.pixelColor(50, 5), QColor(0, 0, 0), 8));     // backing
  EXPECT_TRUE(render_test::near(shown.pixelColor(105, 50), QColor(0, 0, 0), 8));   // backing
  EXPECT_TRUE(render_test::near(shown.pixelColor(210, 50), QColor(64, 64, 64), 8)); // clear colour

  // Moving a device to another cell withdraws its rect at once.
  wall.setRenderTargets({{0, QStringLiteral("wide"), corners(0, 0, 99, 99)}},
                        corners(0, 0, 219, 99), 0);
  const auto changes = rects();
  ASSERT_FALSE(changes.empty());
  EXPECT_EQ(changes.back().first, "tall");
  EXPECT_FALSE(changes.back().second.isValid());
  wall.close();
  EXPECT_FALSE(wall.validRenderRect("wide").isValid());
  EXPECT_TRUE(errors().empty());
  wide.close();
  tall.close();
}

// Each opening reports one error; out of device memory is reported once more after it.
TEST_F(ScreenWallTest, ErrorsAreReportedOncePerOpening) {
  render_test::CaptureSurface surface;
  AVMediaScreenWall wall(host_, &surface);
  watch(wall);
  wall.resize(64, 64);
  GraphicsFaults::failNext(GraphicsOperation::BeginDraw, -7, 3);
  wall.open();
  ASSERT_TRUE(waitUntil(
      [&] {
        host_->postDrawFrame();
        return GraphicsFaults::take(GraphicsOperation::BeginDraw) == 0;
      },
      allowed(10s)));
  EXPECT_EQ(errors(), std::vector<int>{117});
  GraphicsFaults::failNext(GraphicsOperation::Submit, -6, 1);
  ASSERT_TRUE(waitUntil(
      [&] {
        host_->postDrawFrame();
        return errors().size() == 2;
      },
      allowed(10s)));
  EXPECT_EQ(errors(), (std::vector<int>{117, 127}));
  wall.close();
  GraphicsFaults::failNext(GraphicsOperation::EndDraw, -7, 1);
  wall.open();
  ASSERT_TRUE(waitUntil([&] { return errors().size() == 3; }, allowed(10s)));
  EXPECT_EQ(errors().back(), 120);
  wall.close();

  AVMediaScreenWall blind(host_, nullptr);
  watch(blind);
  blind.resize(64, 64);
  blind.open();
  EXPECT_EQ(errors().back(), 110);
  blind.close();
}

TEST_F(ScreenWallTest, ASecondShortageOfDeviceMemoryOnlyAsksToClose) {
  ASSERT_TRUE(host_->tryMarkGraphicsOutOfDeviceMemoryErrorReported());
  render_test::CaptureSurface surface;
  AVMediaScreenWall wall(host_, &surface);
  watch(wall);
  std::atomic<int> closeRequests{0};
  QObject::connect(&wall, &AVMediaScreenWall::closeRequestedOnSuppressedError, &wall,
                   [&] { closeRequests.fetch_add(1); }, Qt::DirectConnection);
  wall.resize(32, 32);
  wall.open();
  GraphicsFaults::failNext(GraphicsOperation::Submit, -6, 1);
  ASSERT_TRUE(waitUntil(
      [&] {
        host_->postDrawFrame();
        return closeRequests.load() == 1;
      },
      allowed(10s)));
  EXPECT_TRUE(errors().empty());
  wall.close();
}

TEST_F(ScreenWallTest, TheWallRateLimitReachesTheHostWhileOpen) {
  render_test::CaptureSurface surface;
  AVMediaScreenWall wall(host_, &surface);
  wall.resize(32, 32);
  wall.setRenderTargets({}, QRect(), 30);
  EXPECT_FALSE(host_->isDrawFrameRateLimited());
  wall.open();
  EXPECT_EQ(host_->idleProcessInterval(), 33);
  wall.setRenderTargets({}, QRect(), -4);
  EXPECT_EQ(host_->idleProcessInterval(), 16);
  wall.setRenderTargets({}, QRect(), 25);
  EXPECT_EQ(host_->idleProcessInterval(), 40);
  wall.close();
  EXPECT_EQ(host_->idleProcessInterval(), 16);
}

}  // namespace
