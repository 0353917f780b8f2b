#include "gpu_environment.h"

#include <QApplication>

#include <atomic>
#include <condition_variable>
#include <cstdlib>
#include <mutex>

#include "av/av_media_render_host.h"
#include "av/graphics/graphics_api.h"
#include "testsupport/xvfb_display.h"

namespace render_test {

namespace {

std::atomic<int> g_runCounter{0};

// A task whose only job is to carry a callback to the render thread.
constexpr int kTestTaskType = 1000;

}  // namespace

bool startGuiOnXvfb(std::string* why) {
  static std::unique_ptr<zeph::testing::XvfbDisplay> display;
  // Left alive until the process ends: Qt's platform connection cannot be torn down from
  // static destructors after main returns. A widget application, so cast windows can open.
  static QApplication* application = nullptr;
  static std::string failure;
  static bool started = false;
  if (!started) {
    started = true;
    display = zeph::testing::XvfbDisplay::start(&failure);
    if (display) {
      ::setenv("DISPLAY", display->name().c_str(), 1);
      ::setenv("QT_QPA_PLATFORM", "xcb", 1);
      static int argc = 1;
      static char name[] = "render_host_tests";
      static char* argv[] = {name, nullptr};
      application = new QApplication(argc, argv);
    }
  }
  if (!application && why != nullptr) *why = failure.empty() ? "no GUI application" : failure;
  return application != nullptr;
}

void runOnRenderThread(AVMediaRenderHost* host, const std::function<void()>& work) {
  const QString id = QStringLiteral("##test-run-%1##").arg(g_runCounter.fetch_add(1));
  const QMetaObject::Connection connection = QObject::connect(
      host, &AVMediaRenderHost::renderTask, host,
      [&](const QString& deviceId, int, const AVMediaTaskPtr&) {
        if (deviceId == id) work();
      },
      Qt::DirectConnection);
  host->sendRenderTask(id, kTestTaskType);
  QObject::disconnect(connection);
}

struct RenderThreadBlock::State {
  std::mutex mutex;
  std::condition_variable changed;
  bool entered = false;
  bool released = false;
  QMetaObject::Connection connection;
};

RenderThreadBlock::RenderThreadBlock(AVMediaRenderHost* host) : state_(std::make_shared<State>()) {
  const QString id = QStringLiteral("##test-block-%1##").arg(g_runCounter.fetch_add(1));
  std::shared_ptr<State> state = state_;
  state->connection = QObject::connect(
      host, &AVMediaRenderHost::renderTask, host,
      [state, id](const QString& deviceId, int, const AVMediaTaskPtr&) {
        if (deviceId != id) return;
        std::unique_lock lock(state->mutex);
        state->entered = true;
        state->changed.notify_all();
        state->changed.wait(lock, [&] { return state->released; });
      },
      Qt::DirectConnection);
  if (!host->postRenderTask(id, std::make_shared<AVMediaTask>(kTestTaskType))) {
    state->entered = true;  // nothing runs on a thread that takes no tasks
  }
  std::unique_lock lock(state->mutex);
  state->changed.wait(lock, [&] { return state->entered; });
}

RenderThreadBlock::~RenderThreadBlock() {
  {
    std::lock_guard lock(state_->mutex);
    state_->released = true;
  }
  state_->changed.notify_all();
  QObject::disconnect(state_->connection);
}

bool hostHasDevice(AVMediaRenderHost* host, std::string* why) {
  if (!startGuiOnXvfb(why)) return false;
  bool made = false;
  runOnRenderThread(host, [&] {
    int result = 0;
    GraphicsTarget* target = host->createTargetOnThread(&result);
    made = target != nullptr;
    GraphicsTarget_Destroy(target);
  });
  if (!made && why != nullptr) *why = "no OpenGL 4.3 context on the Xvfb display";
  return made;
}

QColor pixelAt(const GraphicsFrame& frame, double fx, double fy) {
  const int x = std::min(frame.width - 1, static_cast<int>(fx * frame.width));
  const int y = std::min(frame.height - 1, static_cast<int>(fy * frame.height));
  const std::uint8_t* p = frame.pixels + static_cast<std::size_t>(y) * frame.lineSize + x * 4;
  return QColor(p[2], p[1], p[0], p[3]);
}

bool near(const QColor& a, const QColor& b, int tolerance) {
  return std::abs(a.red() - b.red()) <= tolerance &&
         std::abs(a.green() - b.green()) <= tolerance &&
         std::abs(a.blue() - b.blue()) <= tolerance;
}

}  // namespace render_test
