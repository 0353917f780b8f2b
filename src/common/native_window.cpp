#include "common/native_window.h"

#include <QGuiApplication>

NativeWindow NativeWindow::fromHandle(void* handle) {
  NativeWindow result;
  if (handle == nullptr) {
    return result;
  }
  const WId id = reinterpret_cast<WId>(handle);
  if (QWidget* widget = QWidget::find(id)) {
    result.widget_ = widget;
    return result;
  }
  for (QWindow* window : QGuiApplication::allWindows()) {
    // Only windows that already have a native window: winId() would create one.
    if (window->handle() != nullptr && window->winId() == id) {
      result.window_ = window;
      return result;
    }
  }
  return result;
}

QObject* NativeWindow::object() const {
  if (widget_) {
    return widget_;
  }
  return window_;
}

NativeWindow NativeWindow::topLevel() const {
  NativeWindow top;
  if (widget_) {
    top.widget_ = widget_->window();
  } else if (window_) {
    QWindow* window = window_;
    while (window->parent() != nullptr) {
      window = window->parent();
    }
    top.window_ = window;
  }
  return top;
}

QWindow* NativeWindow::windowHandle() const {
  return widget_ ? widget_->windowHandle() : window_.data();
}

bool NativeWindow::isVisible() const {
  if (widget_) {
    return widget_->isVisible();
  }
  return window_ && window_->isVisible();
}

bool NativeWindow::isActive() const {
  if (widget_) {
    return widget_->isActiveWindow();
  }
  return window_ && window_->isActive();
}

Qt::WindowFlags NativeWindow::flags() const {
  if (widget_) {
    return widget_->windowFlags();
  }
  return window_ ? window_->flags() : Qt::WindowFlags();
}

void NativeWindow::setFlags(Qt::WindowFlags flags) const {
  // QWidget::setWindowFlags would hide a visible widget; its native window takes new flags
  // in place, and the widget is told without being re-created.
  if (widget_) {
    widget_->overrideWindowFlags(flags);
  }
  if (QWindow* window = windowHandle()) {
    window->setFlags(flags);
  }
}

void NativeWindow::raise() const {
  if (widget_) {
    widget_->raise();
  } else if (window_) {
    window_->raise();
  }
}
