// The render host: its draw cycle pacing, blocking sends, presentation, device loss, device
// memory and hang supervision.

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <fstream>
#include <sstream>

#include "av/av_media_render_host_health_check.h"
#include "av/graphics/graphics_faults.h"
#include "base/logger.h"
#include "capture_surface.h"
#include "gpu_environment.h"
#include "render_fixture.h"
#include "testsupport/child_process.h"
#include "testsupport/deadline.h"

namespace {

using namespace std::chrono_literals;
using zeph::testing::allowed;
using zeph::testing::waitUntil;

class RenderHostCycleTest : public render_test::RenderHostTest {
 protected:
  void SetUp() override {
    RenderHostTest::SetUp();
    if (IsSkipped()) return;
    QObject::connect(host_, &AVMediaRenderHost::draw, host_, [this] { draws_.fetch_add(1); },
                     Qt::DirectConnection);
    QObject::connect(host_, &AVMediaRenderHost::graphicsDeviceLost, host_,
                     [this] { lost_.fetch_add(1); }, Qt::DirectConnection);
    QObject::connect(host_, &AVMediaRenderHost::graphicsDeviceRestored, host_,
                     [this] { restored_.fetch_add(1); }, Qt::DirectConnection);
  }
  void TearDown() override {
    GraphicsFaults::clear();
    RenderHostTest::TearDown();
  }

  std::atomic<int> draws_{0};
  std::atomic<int> lost_{0};
  std::atomic<int> restored_{0};
};

TEST_F(RenderHostCycleTest, DrawRequestsBeforeATickCollapseIntoOneDraw) {
  EXPECT_EQ(host_->idleProcessInterval(), 16);
  {
    render_test::RenderThreadBlock block(host_);
    for (int i = 0; i < 50; ++i) host_->requestDrawFrame();
  }
  ASSERT_TRUE(waitUntil([&] { return draws_.load() >= 1; }, allowed(5s)));
  render_test::runOnRenderThread(host_, [] {});
  EXPECT_EQ(draws_.load(), 1);
}

// The wall's limit paces the host while nothing else is shown, and lifts while a window is
// visible.
TEST_F(RenderHostCycleTest, ScreenWallRateHoldsOnlyWhileNoWindowIsVisible) {
  host_->setScreenWallFrameRateLimit(30);
  EXPECT_EQ(host_->idleProcessInterval(), 33);
  EXPECT_TRUE(host_->isDrawFrameRateLimited());
  ASSERT_TRUE(host_->registerPresentationWindow(7, GraphicsSurface{}, {64, 64}, false,
                                                AVMediaSceneScaleFit));
  EXPECT_EQ(host_->idleProcessInterval(), 33);
  ASSERT_TRUE(host_->setPresentationWindowVisible(7, true, {64, 64}));
  render_test::runOnRenderThread(host_, [] {});
  EXPECT_EQ(host_->idleProcessInterval(), 16);
  EXPECT_FALSE(host_->isDrawFrameRateLimited());
  ASSERT_TRUE(host_->setPresentationWindowVisible(7, false, {64, 64}));
  render_test::runOnRenderThread(host_, [] {});
  EXPECT_EQ(host_->idleProcessInterval(), 33);
  host_->setScreenWallFrameRateLimit(-5);
  EXPECT_EQ(host_->idleProcessInterval(), 16);
  EXPECT_FALSE(host_->isDrawFrameRateLimited());
  EXPECT_TRUE(host_->unregisterPresentationWindow(7));
}

TEST_F(RenderHostCycleTest, SendsFromTheRenderThreadRunInline) {
  std::atomic<int> seen{0};
  QObject::connect(host_, &AVMediaRenderHost::renderTask, host_,
                   [&](const QString& id, int type, const AVMediaTaskPtr&) {
                     if (id == "inner" && type == 77) seen.fetch_add(1);
                   },
                   Qt::DirectConnection);
  bool sent = false;
  render_test::runOnRenderThread(host_, [&] {
    sent = host_->sendRenderTask(QStringLiteral("inner"), std::make_shared<AVMediaTask>(77));
    host_->setScreenWallFrameRateLimit(25);
  });
  EXPECT_TRUE(sent);
  EXPECT_EQ(seen.load(), 1);
  EXPECT_EQ(host_->idleProcessInterval(), 40);
  EXPECT_FALSE(host_->sendRenderTask(QString(), 1));
}

// A visible window shows the single device's scene, fitted into the window's surface.
TEST_F(RenderHostCycleTest, VisibleWindowsPresentTheDeviceScene) {
  render_test::CaptureSurface surface;
  GraphicsSurface handed;
  handed.layer = &surface;
  AVMediaRender render(host_, QStringLiteral("shown"));
  render.open();
  render_test::OwnedFrame frame(64, 64, 1);
  render.postVideoFrame(frame.frame);
  ASSERT_TRUE(host_->registerPresentationWindow(9, handed, {128, 64}, true,
                                                AVMediaSceneScaleFit));
  QImage shown;
  ASSERT_TRUE(waitUntil(
      [&] {
        host_->postDrawFrame();
        shown = surface.last();
        return !shown.isNull() &&
               render_test::near(shown.pixelColor(48, 16), render_test::kQuadrantColors[0], 8);
      },
      allowed(10s)));
  EXPECT_TRUE(render_test::near(shown.pixelColor(80, 16), render_test::kQuadrantColors[1], 8));
  EXPECT_TRUE(render_test::near(shown.pixelColor(80, 48), render_test::kQuadrantColors[3], 8));
  EXPECT_TRUE(render_test::near(shown.pixelColor(8, 32), QColor(0, 0, 0), 8));
  EXPECT_TRUE(host_->unregisterPresentationWindow(9));
  render.close();
}

// A lost device is reported once however often it is met, and restored once by the next
// successful submit; the renderers go on without an error.
TEST_F(RenderHostCycleTest, DeviceLossIsReportedOnceAndRestoredOnce) {
  AVMediaRender render(host_, QStringLiteral("lossy"));
  std::atomic<int> errors{0};
  QObject::connect(&render, &AVMediaRender::errorOccurred, &render,
                   [&](int) { errors.fetch_add(1); }, Qt::DirectConnection);
  render.open();
  GraphicsFaults::failNext(GraphicsOperation::Submit, -5, 1);
  host_->postDrawFrame();
  ASSERT_TRUE(waitUntil([&] { return restored_.load() == 1; }, allowed(10s)));
  EXPECT_EQ(lost_.load(), 1);
  render_test::runOnRenderThread(host_, [&] {
    host_->notifyGraphicsDeviceLostOnThread();
    host_->notifyGraphicsDeviceLostOnThread();
  });
  ASSERT_TRUE(waitUntil([&] { return restored_.load() == 2; }, allowed(10s)));
  EXPECT_EQ(lost_.load(), 2);
  EXPECT_EQ(errors.load(), 0);
  render.close();
}

// Exhausted device memory stops every renderer with 127 once; the program shows it once per
// run of casts.
TEST_F(RenderHostCycleTest, OutOfDeviceMemoryStopsEachRendererOnceAndIsShownOncePerRun) {
  std::atomic<int> outOfMemory{0};
  QObject::connect(host_, &AVMediaRenderHost::graphicsOutOfDeviceMemory, host_,
                   [&] { outOfMemory.fetch_add(1); }, Qt::DirectConnection);
  auto a = std::make_unique<AVMediaRender>(host_, QStringLiteral("a"));
  auto b = std::make_unique<AVMediaRender>(host_, QStringLiteral("b"));
  std::mutex mutex;
  std::vector<int> errors;
  for (AVMediaRender* render : {a.get(), b.get()}) {
    QObject::connect(render, &AVMediaRender::errorOccurred, render,
                     [&](int error) {
                       std::lock_guard lock(mutex);
                       errors.push_back(error);
                     },
                     Qt::DirectConnection);
    render->open();
  }
  GraphicsFaults::failNext(GraphicsOperation::Submit, -6, 3);
  for (int i = 0; i < 3; ++i) host_->postDrawFrame();
  ASSERT_TRUE(waitUntil([&] { return outOfMemory.load() == 3; }, allowed(10s)));
  {
    std::lock_guard lock(mutex);
    EXPECT_EQ(errors, (std::vector<int>{127, 127}));
  }
  EXPECT_TRUE(host_->tryMarkGraphicsOutOfDeviceMemoryErrorReported());
  EXPECT_FALSE(host_->tryMarkGraphicsOutOfDeviceMemoryErrorReported());
  a.reset();
  b.reset();
  AVMediaRender next(host_, QStringLiteral("c"));
  next.open();
  EXPECT_TRUE(host_->tryMarkGraphicsOutOfDeviceMemoryErrorReported());
  next.close();
}

std::string readFile(const std::filesystem::path& path) {
  std::ifstream in(path);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

int occurrences(const std::string& text, const std::string& part) {
  int count = 0;
  for (auto at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++count;
  return count;
}

// A render thread stuck in a task: two media processes check it with a shortened stage;
// each stage is logged once, by whichever reaches it first, and the host is given up at the
// third.
TEST_F(RenderHostCycleTest, HangStagesAreLoggedOnceEachThenTheHostIsAbandoned) {
  zeph::testing::TemporaryFolder folder;
  base::LoggerSettings settings;
  settings.logOutFlags = base::LoggerTarget::File;
  settings.minLogLevel = base::LS_ERROR;
  settings.logDir = folder.path().string();
  settings.autoCreate = true;
  base::Logger::instance().startLog(settings);
  constexpr int kStageMs = 200;
  AVMediaRenderHostHealthCheck first(host_, QStringLiteral("dev-a"), kStageMs);
  AVMediaRenderHostHealthCheck second(host_, QStringLiteral("dev-b"), kStageMs);
  // An idle host's heartbeat ages until a check asks for one.
  host_->requestHeartbeat();
  ASSERT_TRUE(waitUntil([&] { return host_->heartbeatAgeMilliseconds() < kStageMs / 4; },
                        allowed(5s)));
  EXPECT_EQ(first.check(), AVMediaRenderHostHealthCheck::Outcome::Healthy);
  {
    render_test::RenderThreadBlock hang(host_);
    bool abandoned = false;
    ASSERT_TRUE(waitUntil(
        [&] {
          const auto a = first.check();
          const auto b = second.check();
          abandoned = a == AVMediaRenderHostHealthCheck::Outcome::Abandoned ||
                      b == AVMediaRenderHostHealthCheck::Outcome::Abandoned;
          return abandoned;
        },
        allowed(10s)));
    EXPECT_TRUE(host_->isAbandoned());
    EXPECT_FALSE(host_->isRunning());
    EXPECT_FALSE(host_->postDrawFrame());
  }
  base::Logger::instance().stopLog();
  const std::string log = readFile(base::Logger::instance().logFilePath());
  for (int stage = 1; stage <= 3; ++stage) {
    // The logger writes a blank after every item of a line.
    EXPECT_EQ(occurrences(log, "stage:  " + std::to_string(stage) + " / 3 "), 1)
        << "stage " << stage << " in:\n" << log;
  }
  EXPECT_TRUE(host_->tryMarkRenderHangErrorReported());
  EXPECT_FALSE(host_->tryMarkRenderHangErrorReported());
}

}  // namespace
