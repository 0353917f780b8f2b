#include "common/window_binding.h"

#include <QCoreApplication>
#include <QThread>

#include "common/native_window.h"
#include "common/x11_transient_for.h"
#include "common/zeph_metal_host_view.h"

namespace {

bool onGuiThread() {
  const QCoreApplication* application = QCoreApplication::instance();
  return application != nullptr && QThread::currentThread() == application->thread();
}

NativeWindow topLevelOf(void* handle) {
  return NativeWindow::fromHandle(handle).topLevel();
}

void setStaysOnTop(const NativeWindow& window, bool onTop) {
  Qt::WindowFlags flags = window.flags();
  if (flags.testFlag(Qt::WindowStaysOnTopHint) == onTop) {
    return;
  }
  flags.setFlag(Qt::WindowStaysOnTopHint, onTop);
  window.setFlags(flags);
}

}  // namespace

ZephLumirayMetalLayer* CreateMetalLayerFrowNSWindow(void* handle) {
  if (handle == nullptr || !onGuiThread()) {
    return nullptr;
  }
  ZephLumirayMetalHostView* host = ZephLumirayMetalHostView::forView(NativeWindow::fromHandle(handle));
  if (host == nullptr) {
    return nullptr;
  }
  host->createSurface();
  return host->layer();
}

extern "C" {

void SetWindowTopmost(void* view, bool topmost) {
  const NativeWindow window = topLevelOf(view);
  if (!window.isNull()) {
    setStaysOnTop(window, topmost);
  }
}

void SmoothRaise(void* view) {
  const NativeWindow window = topLevelOf(view);
  if (!window.isNull() && !window.isActive()) {
    window.raise();  // raising never activates
  }
}

void BindWindows(void* ownerView, void* childView) {
  const NativeWindow owner = topLevelOf(ownerView);
  const NativeWindow child = topLevelOf(childView);
  if (owner.isNull() || child.isNull() || owner.sameAs(child)) {
    return;
  }
  QWindow* ownerWindow = owner.windowHandle();
  QWindow* childWindow = child.windowHandle();
  if (ownerWindow == nullptr || childWindow == nullptr) {
    return;
  }
  if (ownerWindow->transientParent() == childWindow) {
    ownerWindow->setTransientParent(nullptr);  // undo the reverse binding first
    updateShownTransientForOnX11(ownerWindow);
  }
  if (childWindow->transientParent() != ownerWindow) {
    childWindow->setTransientParent(ownerWindow);
    updateShownTransientForOnX11(childWindow);
  }
  // A tool window stays out of the task bar; it takes its owner's level.
  Qt::WindowFlags flags = (child.flags() & ~Qt::WindowType_Mask) | Qt::Tool;
  flags.setFlag(Qt::WindowStaysOnTopHint, owner.flags().testFlag(Qt::WindowStaysOnTopHint));
  if (flags != child.flags()) {
    child.setFlags(flags);
  }
  if (child.isVisible()) {
    child.raise();
  }
}

void UnbindWindow(void* view) {
  const NativeWindow window = topLevelOf(view);
  if (QWindow* handle = window.windowHandle(); handle != nullptr && handle->transientParent()) {
    handle->setTransientParent(nullptr);
    updateShownTransientForOnX11(handle);
  }
}

}  // extern "C"
