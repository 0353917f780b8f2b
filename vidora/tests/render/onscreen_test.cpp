// An on-screen renderer drawing into a real X11 window of a private Xvfb server.
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "render/MetalRenderer.h"
#include "testsupport/child_process.h"
#include "vidora/xrenderer.h"

// Xlib last: its macros would otherwise reach the headers above.
#include <EGL/eglext.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

namespace {

constexpr int kWidth = 64;
constexpr int kHeight = 32;

class OnScreenTest : public testing::Test {
 protected:
  void SetUp() override {
    // A display number of our own: the first one without a lock file from a pid-based start.
    for (int attempt = 0; attempt < 50 && !xvfb_; ++attempt) {
      const int number = 200 + (getpid() + attempt) % 500;
      if (std::filesystem::exists("/tmp/.X" + std::to_string(number) + "-lock")) continue;
      name_ = ":" + std::to_string(number);
      xvfb_ = zeph::testing::ChildProcess::start(
          {"Xvfb", name_, "-screen", "0", "320x240x24", "-nolisten", "tcp"});
    }
    if (!xvfb_) GTEST_SKIP() << "Xvfb cannot be started";
    zeph::testing::waitUntil(
        [&] {
          display_ = XOpenDisplay(name_.c_str());
          return display_ != nullptr;
        },
        std::chrono::seconds(10));
    if (display_ == nullptr) GTEST_SKIP() << "Xvfb did not come up on " << name_;
    window_ = XCreateSimpleWindow(display_, DefaultRootWindow(display_), 0, 0, kWidth, kHeight, 0,
                                  0, 0);
    XMapWindow(display_, window_);
    XSync(display_, False);
  }

  void TearDown() override {
    if (display_ != nullptr) {
      XDestroyWindow(display_, window_);
      XCloseDisplay(display_);
    }
  }

  std::string name_;
  std::optional<zeph::testing::ChildProcess> xvfb_;
  Display* display_ = nullptr;
  Window window_ = 0;
};

TEST_F(OnScreenTest, DrawsIntoTheWindowTheRightWayUp) {
  auto getPlatformDisplay = reinterpret_cast<PFNEGLGETPLATFORMDISPLAYEXTPROC>(
      eglGetProcAddress("eglGetPlatformDisplayEXT"));
  EGLDisplay egl = getPlatformDisplay != nullptr
                       ? getPlatformDisplay(EGL_PLATFORM_X11_KHR, display_, nullptr)
                       : EGL_NO_DISPLAY;
  if (egl == EGL_NO_DISPLAY || XRendererEx_SetMetalDevice(egl) != 0) {
    GTEST_SKIP() << "no OpenGL ES 3 context on the X11 display";
  }
  EXPECT_EQ(XRendererEx_GetMetalDevice(), egl);

  XRendererEx_EnableMSAA(4);
  XRendererEx* renderer = XRendererEx_Create(reinterpret_cast<void*>(window_));
  ASSERT_NE(renderer, nullptr);
  EXPECT_EQ(reinterpret_cast<vidora::render::MetalRenderer*>(renderer)->GetMsaaLevel(), 0);
  EXPECT_EQ(XRendererEx_GetRenderTarget(renderer), nullptr);
  XRendererEx_Resize(renderer, kWidth, kHeight);

  // Top half red, bottom half blue.
  std::vector<uint8_t> pixels(kWidth * kHeight * 4, 255);
  for (int y = 0; y < kHeight; ++y) {
    for (int x = 0; x < kWidth; ++x) {
      uint8_t* p = &pixels[(y * kWidth + x) * 4];
      p[0] = y < kHeight / 2 ? 255 : 0;
      p[1] = 0;
      p[2] = y < kHeight / 2 ? 0 : 255;
    }
  }
  XTextureEx* texture = XTextureEx_Create(renderer);
  const int32_t strides[] = {kWidth * 4};
  void* planes[] = {pixels.data()};
  ASSERT_EQ(XTextureEx_Update(texture, kWidth, kHeight, RENDER_PIXEL_FORMAT_RGBA32, strides, planes, nullptr), 0);
  XRendererEx_Rect(renderer, 0, 0, kWidth, kHeight, XRENDERER_RECT_LEFT | XRENDERER_RECT_TOP, 0);
  XRendererEx_Clear(renderer, 0, 0, 0, 1);
  XRendererEx_Draw(renderer, texture);
  EXPECT_EQ(XRendererEx_Present(renderer, 1), 0);
  XSync(display_, False);

  XImage* image = XGetImage(display_, window_, 0, 0, kWidth, kHeight, AllPlanes, ZPixmap);
  ASSERT_NE(image, nullptr);
  const unsigned long top = XGetPixel(image, kWidth / 2, 4);
  const unsigned long bottom = XGetPixel(image, kWidth / 2, kHeight - 4);
  EXPECT_EQ(top & image->red_mask, image->red_mask);
  EXPECT_EQ(top & image->blue_mask, 0u);
  EXPECT_EQ(bottom & image->blue_mask, image->blue_mask);
  EXPECT_EQ(bottom & image->red_mask, 0u);
  XDestroyImage(image);

  // With a render target set, an on-screen renderer neither draws nor presents.
  XRenderTargetEx* target = XRenderTargetEx_Create(renderer, kWidth, kHeight);
  XRendererEx_SetRenderTarget(renderer, target);
  XRendererEx_Draw(renderer, texture);
  EXPECT_EQ(XRendererEx_GetRenderPassDescriptor(renderer), nullptr);
  EXPECT_EQ(XRendererEx_Present(renderer, 0), 0);
  XRenderTargetEx_Destroy(target);

  XTextureEx_Destroy(texture);
  XRendererEx_Destroy(renderer);
}

}  // namespace
