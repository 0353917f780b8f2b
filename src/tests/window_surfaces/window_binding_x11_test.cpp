#include <gtest/gtest.h>

#include <QApplication>
#include <QWidget>

#include <cstdlib>
#include <memory>
#include <string>

#include "common/window_binding.h"
#include "testsupport/captured_run.h"
#include "testsupport/child_process.h"
#include "testsupport/xvfb_display.h"

namespace {

// Real X11 windows on a private virtual display, with no window manager.
class X11Environment : public ::testing::Environment {
 public:
  void SetUp() override {
    std::string why;
    display_ = zeph::testing::XvfbDisplay::start(&why);
    ASSERT_NE(display_, nullptr) << why;
    ::setenv("DISPLAY", display_->name().c_str(), 1);
    ::setenv("QT_QPA_PLATFORM", "xcb", 1);
    ::unsetenv("QT_SCALE_FACTOR");
    static int argc = 1;
    static char name[] = "window_binding_x11_tests";
    static char* argv[] = {name, nullptr};
    application_ = std::make_unique<QApplication>(argc, argv);
  }
  void TearDown() override {
    application_.reset();
    display_.reset();
  }

 private:
  std::unique_ptr<zeph::testing::XvfbDisplay> display_;
  std::unique_ptr<QApplication> application_;
};

[[maybe_unused]] auto* const kEnvironment =
    ::testing::AddGlobalTestEnvironment(new X11Environment);

void* handleOf(QWidget& widget) {
  return reinterpret_cast<void*>(widget.winId());
}

// The X window behind a widget now. Qt makes a new one when a hidden stay-on-top window is
// shown, and the widget's own winId() keeps the first.
WId xWindow(QWidget& widget) {
  return widget.windowHandle()->winId();
}

// What the X server holds in a window's property, as xprop prints it.
std::string property(QWidget& widget, const char* name) {
  QApplication::sync();
  const auto run = zeph::testing::runCaptured(
      {"xprop", "-id", std::to_string(xWindow(widget)), name});
  return run.out;
}

std::string hexId(QWidget& widget) {
  char text[32];
  std::snprintf(text, sizeof(text), "0x%llx", static_cast<unsigned long long>(xWindow(widget)));
  return text;
}

std::unique_ptr<QWidget> window(const QRect& geometry, bool show = true) {
  auto widget = std::make_unique<QWidget>();
  widget->setGeometry(geometry);
  widget->winId();
  if (show) {
    widget->show();
    EXPECT_TRUE(zeph::testing::waitUntil(
        [&] {
          QApplication::processEvents();
          return widget->windowHandle()->isExposed();
        },
        std::chrono::seconds(10)));
  }
  return widget;
}

// The window manager learns a window's type, state and owner from its properties: those of
// a hidden window are written when it is shown, and a shown one's owner is updated in place.
TEST(WindowBindingX11Test, ToolWindowIsTransientForItsOwnerAndTakesItsStayOnTopState) {
  auto owner = window({100, 100, 300, 200});
  auto tool = window({150, 150, 100, 80}, false);
  SetWindowTopmost(handleOf(*owner), true);
  BindWindows(handleOf(*owner), handleOf(*tool));
  EXPECT_FALSE(tool->isVisible());
  tool->show();

  const std::string ownerId = "window id # " + hexId(*owner);
  EXPECT_NE(property(*tool, "WM_TRANSIENT_FOR").find(ownerId), std::string::npos)
      << property(*tool, "WM_TRANSIENT_FOR");
  EXPECT_NE(property(*tool, "_NET_WM_STATE").find("_NET_WM_STATE_ABOVE"), std::string::npos)
      << property(*tool, "_NET_WM_STATE");
  EXPECT_NE(property(*tool, "_NET_WM_WINDOW_TYPE").find("_NET_WM_WINDOW_TYPE_UTILITY"),
            std::string::npos)
      << property(*tool, "_NET_WM_WINDOW_TYPE");

  auto other = window({400, 100, 100, 100});
  BindWindows(handleOf(*other), handleOf(*tool));
  EXPECT_NE(property(*tool, "WM_TRANSIENT_FOR").find("window id # " + hexId(*other)), std::string::npos)
      << property(*tool, "WM_TRANSIENT_FOR");
  UnbindWindow(handleOf(*tool));
  EXPECT_EQ(property(*tool, "WM_TRANSIENT_FOR").find("window id #"), std::string::npos)
      << property(*tool, "WM_TRANSIENT_FOR");
}

TEST(WindowBindingX11Test, TopmostShowsAsAboveState) {
  auto topmost = window({50, 50, 200, 150}, false);
  SetWindowTopmost(handleOf(*topmost), true);
  topmost->show();
  EXPECT_NE(property(*topmost, "_NET_WM_STATE").find("_NET_WM_STATE_ABOVE"), std::string::npos)
      << property(*topmost, "_NET_WM_STATE");
  auto normal = window({50, 50, 200, 150}, false);
  SetWindowTopmost(handleOf(*normal), true);
  SetWindowTopmost(handleOf(*normal), false);
  normal->show();
  EXPECT_EQ(property(*normal, "_NET_WM_STATE").find("_NET_WM_STATE_ABOVE"), std::string::npos)
      << property(*normal, "_NET_WM_STATE");
}

TEST(WindowBindingX11Test, SmoothRaiseBringsAWindowToTheFrontWithoutActivatingIt) {
  auto lower = window({200, 200, 300, 300});
  auto upper = window({250, 250, 300, 300});
  const QPoint overlap(300, 300);
  ASSERT_TRUE(zeph::testing::waitUntil(
      [&] {
        QApplication::processEvents();
        return QApplication::topLevelAt(overlap) == upper.get();
      },
      std::chrono::seconds(10)));

  QWidget* activeBefore = QApplication::activeWindow();
  SmoothRaise(handleOf(*lower));
  EXPECT_TRUE(zeph::testing::waitUntil(
      [&] {
        QApplication::processEvents();
        return QApplication::topLevelAt(overlap) == lower.get();
      },
      std::chrono::seconds(10)));
  EXPECT_EQ(QApplication::activeWindow(), activeBefore);
  EXPECT_NE(QApplication::activeWindow(), lower.get());

  // The active window is left where it is.
  upper->raise();
  lower->activateWindow();
  ASSERT_TRUE(zeph::testing::waitUntil(
      [&] {
        QApplication::processEvents();
        return QApplication::activeWindow() == lower.get() &&
               QApplication::topLevelAt(overlap) == upper.get();
      },
      std::chrono::seconds(10)));
  SmoothRaise(handleOf(*lower));
  QApplication::sync();
  QApplication::processEvents();
  EXPECT_EQ(QApplication::topLevelAt(overlap), upper.get());

  // A visible bound tool window goes directly above its owner.
  BindWindows(handleOf(*upper), handleOf(*lower));
  BindWindows(handleOf(*lower), handleOf(*upper));
  EXPECT_TRUE(zeph::testing::waitUntil(
      [&] {
        QApplication::processEvents();
        return QApplication::topLevelAt(overlap) == upper.get();
      },
      std::chrono::seconds(10)));
}

}  // namespace
