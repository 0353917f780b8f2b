#ifndef ZEPH_COMMON_NATIVE_WINDOW_H
#define ZEPH_COMMON_NATIVE_WINDOW_H

#include <QPointer>
#include <QWidget>
#include <QWindow>

// A native window handle as the window helpers take it: the native id of a Qt widget or
// window (QWidget::winId, QWindow::winId) passed as a pointer.
class NativeWindow {
 public:
  // The widget with that id, else the window with that id; empty for an unknown id.
  static NativeWindow fromHandle(void* handle);

  bool isNull() const { return widget_.isNull() && window_.isNull(); }
  // The widget or window itself, which the surface host attaches to.
  QObject* object() const;
  QWidget* widget() const { return widget_; }
  QWindow* window() const { return window_; }

  // The top-level window holding it: the level, stacking and binding functions act on it.
  NativeWindow topLevel() const;
  bool sameAs(const NativeWindow& other) const { return object() == other.object(); }

  QWindow* windowHandle() const;
  bool isVisible() const;
  bool isActive() const;
  Qt::WindowFlags flags() const;
  // Changes the flags without hiding or showing the window.
  void setFlags(Qt::WindowFlags flags) const;
  void raise() const;

 private:
  QPointer<QWidget> widget_;
  QPointer<QWindow> window_;
};

#endif  // ZEPH_COMMON_NATIVE_WINDOW_H
