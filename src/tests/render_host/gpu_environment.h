#ifndef ZEPH_TESTS_RENDER_HOST_GPU_ENVIRONMENT_H
#define ZEPH_TESTS_RENDER_HOST_GPU_ENVIRONMENT_H

#include <QColor>

#include <functional>
#include <memory>
#include <string>

#include "av/graphics/graphics_types.h"

class AVMediaRenderHost;

namespace render_test {

// A private Xvfb display and a Qt widget application on it, made once per test program on the
// test thread. False (with the reason) when either cannot start.
bool startGuiOnXvfb(std::string* why);

// Runs `work` on the host's render thread and waits for it.
void runOnRenderThread(AVMediaRenderHost* host, const std::function<void()>& work);

// Holds the render thread inside a task until the returned object goes.
class RenderThreadBlock {
 public:
  explicit RenderThreadBlock(AVMediaRenderHost* host);
  ~RenderThreadBlock();
  RenderThreadBlock(const RenderThreadBlock&) = delete;
  RenderThreadBlock& operator=(const RenderThreadBlock&) = delete;

 private:
  struct State;
  std::shared_ptr<State> state_;
};

// True when the host can make its OpenGL device (the reason otherwise).
bool hostHasDevice(AVMediaRenderHost* host, std::string* why);

// The colour at a point (fractions of the size) of a BGRA picture, top row first.
QColor pixelAt(const GraphicsFrame& frame, double fx, double fy);
// Whether two colours agree within a tolerance per channel (YUV round trips shift them).
bool near(const QColor& a, const QColor& b, int tolerance = 48);

}  // namespace render_test

// Skips the test with the reason when no OpenGL device can be made.
#define RENDER_TEST_REQUIRE_GPU(host)                                     \
  do {                                                                    \
    std::string why_;                                                     \
    if (!render_test::hostHasDevice((host), &why_)) GTEST_SKIP() << why_; \
  } while (false)

#endif  // ZEPH_TESTS_RENDER_HOST_GPU_ENVIRONMENT_H
