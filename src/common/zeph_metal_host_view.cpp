#include "common/zeph_metal_host_view.h"

#include <QEvent>
#include <QGuiApplication>

ZephLumirayMetalHostView* ZephLumirayMetalHostView::forView(const NativeWindow& view) {
  QObject* target = view.object();
  if (target == nullptr) {
    return nullptr;
  }
  if (auto* host = target->findChild<ZephLumirayMetalHostView*>(QString(),
                                                                 Qt::FindDirectChildrenOnly)) {
    return host;
  }
  return new ZephLumirayMetalHostView(view);
}

ZephLumirayMetalHostView::ZephLumirayMetalHostView(const NativeWindow& view)
    : QObject(view.object()), view_(view) {
  // The id the view was asked for by: a widget's own, which Qt keeps even when it replaces
  // the native window underneath.
  layer_.nativeId = view_.widget() != nullptr ? view_.widget()->winId() : view_.window()->winId();
  view.object()->installEventFilter(this);
  followScreen();
}

void ZephLumirayMetalHostView::createSurface() {
  updateLayer(true);
}

bool ZephLumirayMetalHostView::eventFilter(QObject* watched, QEvent* event) {
  switch (event->type()) {
    case QEvent::Resize:
    case QEvent::Show:
    case QEvent::ScreenChangeInternal:
      followScreen();
      updateLayer(false);
      break;
    default:
      break;
  }
  return QObject::eventFilter(watched, event);
}

void ZephLumirayMetalHostView::updateLayer(bool withDrawableSize) {
  QScreen* screen = nullptr;
  QSizeF bounds;
  if (QWidget* widget = view_.widget()) {
    screen = widget->screen();
    bounds = widget->size();
  } else if (QWindow* window = view_.window()) {
    screen = window->screen();
    bounds = window->size();
  }
  if (screen == nullptr) {
    screen = QGuiApplication::primaryScreen();
  }
  const qreal scale = screen != nullptr ? screen->devicePixelRatio() : 1.0;
  layer_.zephCachedScreen = screen;
  layer_.contentsScale = scale;
  layer_.frame = QRect(QPoint(0, 0), bounds.toSize());
  if (withDrawableSize) {
    layer_.drawableSize = drawableSizeFor(bounds, scale);
  }
}

// Watches the top-level window for moves to another screen, and that screen for changes of
// its scale.
void ZephLumirayMetalHostView::followScreen() {
  QWindow* window = view_.topLevel().windowHandle();
  if (window != watchedWindow_) {
    if (watchedWindow_) {
      disconnect(watchedWindow_, &QWindow::screenChanged, this, nullptr);
    }
    watchedWindow_ = window;
    if (window != nullptr) {
      connect(window, &QWindow::screenChanged, this, [this] {
        followScreen();
        updateLayer(false);
      });
    }
  }
  disconnect(scaleConnection_);
  if (QScreen* screen = window != nullptr ? window->screen() : nullptr) {
    scaleConnection_ = connect(screen, &QScreen::logicalDotsPerInchChanged, this,
                               [this] { updateLayer(false); });
  }
}
