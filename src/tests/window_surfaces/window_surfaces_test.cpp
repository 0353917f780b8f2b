#include <gtest/gtest.h>

#include <QApplication>
#include <QScreen>
#include <QWidget>
#include <QWindow>

#include <cstdlib>
#include <memory>
#include <thread>

#include "common/window_binding.h"
#include "common/zeph_metal_host_view.h"

namespace {

// Offscreen windows on a screen with two device pixels per logical pixel.
class ApplicationEnvironment : public ::testing::Environment {
 public:
  void SetUp() override {
    ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
    ::setenv("QT_SCALE_FACTOR", "2", 1);
    static int argc = 1;
    static char name[] = "window_surfaces_tests";
    static char* argv[] = {name, nullptr};
    application_ = std::make_unique<QApplication>(argc, argv);
  }
  void TearDown() override { application_.reset(); }

 private:
  std::unique_ptr<QApplication> application_;
};

[[maybe_unused]] auto* const kEnvironment =
    ::testing::AddGlobalTestEnvironment(new ApplicationEnvironment);

void* handleOf(QWidget& widget) {
  return reinterpret_cast<void*>(widget.winId());
}

std::unique_ptr<QWidget> shownWindow(int width, int height) {
  auto widget = std::make_unique<QWidget>();
  widget->resize(width, height);
  widget->show();
  return widget;
}

TEST(DrawableSizeTest, IsTheScaledBoundsAndNeverBelowOnePixel) {
  struct Case {
    QSizeF bounds;
    qreal scale;
    QSize expected;
  };
  const Case cases[] = {
      {{400, 300}, 2.0, {800, 600}}, {{0, 0}, 2.0, {1, 1}},       {{400, 0}, 1.0, {400, 1}},
      {{0.2, 0.2}, 1.0, {1, 1}},     {{101, 51}, 1.5, {152, 77}}, {{-5, 10}, 1.0, {1, 10}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.bounds.width() << "x" << c.bounds.height() << "@"
                                    << c.scale);
    EXPECT_EQ(drawableSizeFor(c.bounds, c.scale), c.expected);
  }
}

TEST(MetalLayerTest, SurfaceFollowsTheViewAndKeepsItsDrawableSizeUntilAskedAgain) {
  auto window = shownWindow(400, 300);
  ZephLumirayMetalLayer* layer = CreateMetalLayerFrowNSWindow(handleOf(*window));
  ASSERT_NE(layer, nullptr);
  EXPECT_EQ(layer->nativeId, window->winId());
  EXPECT_EQ(layer->zephCachedScreen, window->screen());
  EXPECT_EQ(layer->contentsScale, 2.0);
  EXPECT_EQ(layer->frame, QRect(0, 0, 400, 300));
  EXPECT_EQ(layer->drawableSize, QSize(800, 600));

  window->resize(200, 100);
  QApplication::processEvents();
  EXPECT_EQ(layer->frame, QRect(0, 0, 200, 100));
  EXPECT_EQ(layer->drawableSize, QSize(800, 600));  // only a new request resizes it

  EXPECT_EQ(CreateMetalLayerFrowNSWindow(handleOf(*window)), layer);
  EXPECT_EQ(layer->drawableSize, QSize(400, 200));
  EXPECT_EQ(window->findChildren<ZephLumirayMetalHostView*>().size(), 1);
}

TEST(MetalLayerTest, NativeChildViewsAndPlainWindowsGetSurfacesOfTheirOwn) {
  auto window = shownWindow(300, 200);
  auto* child = new QWidget(window.get());
  child->setGeometry(10, 10, 0, 0);
  child->show();
  ZephLumirayMetalLayer* childLayer = CreateMetalLayerFrowNSWindow(handleOf(*child));
  ASSERT_NE(childLayer, nullptr);
  EXPECT_NE(childLayer, CreateMetalLayerFrowNSWindow(handleOf(*window)));
  EXPECT_EQ(childLayer->drawableSize, QSize(1, 1));

  QWindow plain;
  plain.resize(50, 40);
  plain.create();
  ZephLumirayMetalLayer* plainLayer =
      CreateMetalLayerFrowNSWindow(reinterpret_cast<void*>(plain.winId()));
  ASSERT_NE(plainLayer, nullptr);
  EXPECT_EQ(plainLayer->drawableSize, QSize(100, 80));
}

TEST(MetalLayerTest, NoSurfaceForNullOrUnknownHandlesOrOffTheGuiThread) {
  auto window = shownWindow(100, 100);
  EXPECT_EQ(CreateMetalLayerFrowNSWindow(nullptr), nullptr);
  EXPECT_EQ(CreateMetalLayerFrowNSWindow(reinterpret_cast<void*>(0x7ffffff0)), nullptr);
  ZephLumirayMetalLayer* elsewhere = reinterpret_cast<ZephLumirayMetalLayer*>(1);
  void* handle = handleOf(*window);
  std::thread([&] { elsewhere = CreateMetalLayerFrowNSWindow(handle); }).join();
  EXPECT_EQ(elsewhere, nullptr);
  EXPECT_TRUE(window->findChildren<ZephLumirayMetalHostView*>().isEmpty());
}

bool staysOnTop(QWidget& widget) {
  return widget.windowFlags().testFlag(Qt::WindowStaysOnTopHint) &&
         widget.windowHandle()->flags().testFlag(Qt::WindowStaysOnTopHint);
}

TEST(WindowBindingTest, TopmostSetsAndClearsStayOnTopWithoutHiding) {
  auto window = shownWindow(100, 100);
  auto* child = new QWidget(window.get());
  child->winId();
  SetWindowTopmost(handleOf(*child), true);  // acts on the view's window
  EXPECT_TRUE(staysOnTop(*window));
  EXPECT_TRUE(window->isVisible());
  SetWindowTopmost(handleOf(*window), false);
  EXPECT_FALSE(window->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
  EXPECT_TRUE(window->isVisible());
  SetWindowTopmost(nullptr, true);
}

TEST(WindowBindingTest, BindMakesAToolWindowOfTheOwnerAndReverseBindingIsUndoneFirst) {
  auto owner = shownWindow(300, 300);
  auto tool = std::make_unique<QWidget>();  // hidden: binding must not show it
  tool->winId();
  SetWindowTopmost(handleOf(*owner), true);

  BindWindows(handleOf(*owner), handleOf(*tool));
  EXPECT_EQ(tool->windowHandle()->transientParent(), owner->windowHandle());
  EXPECT_EQ(tool->windowType(), Qt::Tool);
  EXPECT_TRUE(staysOnTop(*tool));
  EXPECT_FALSE(tool->isVisible());
  EXPECT_TRUE(owner->isVisible());

  tool->show();
  EXPECT_EQ(tool->windowHandle()->transientParent(), owner->windowHandle());

  BindWindows(handleOf(*tool), handleOf(*owner));
  EXPECT_EQ(tool->windowHandle()->transientParent(), nullptr);
  EXPECT_EQ(owner->windowHandle()->transientParent(), tool->windowHandle());
  EXPECT_TRUE(owner->isVisible());

  UnbindWindow(handleOf(*owner));
  EXPECT_EQ(owner->windowHandle()->transientParent(), nullptr);
}

TEST(WindowBindingTest, BindingAWindowToItselfOrToNothingChangesNothing) {
  auto window = shownWindow(100, 100);
  const Qt::WindowFlags before = window->windowFlags();
  BindWindows(handleOf(*window), handleOf(*window));
  BindWindows(handleOf(*window), nullptr);
  BindWindows(nullptr, handleOf(*window));
  UnbindWindow(nullptr);
  SmoothRaise(nullptr);
  EXPECT_EQ(window->windowFlags(), before);
  EXPECT_EQ(window->windowHandle()->transientParent(), nullptr);
}

}  // namespace
