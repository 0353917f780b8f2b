#ifndef ZEPH_COMMON_ZEPH_METAL_HOST_VIEW_H
#define ZEPH_COMMON_ZEPH_METAL_HOST_VIEW_H

#include <QMetaObject>
#include <QObject>
#include <QPointer>

#include "common/native_window.h"
#include "common/zeph_metal_layer.h"

// Keeps the drawing surface of one widget or window. It lives as a child of that widget or
// window, so it is found again on later requests and goes when the view goes. It refreshes
// the surface's screen, scale and frame on resizes and on screen or scale changes; only
// createSurface() sets the drawable size.
class ZephLumirayMetalHostView : public QObject {
  Q_OBJECT

 public:
  // The host of `view`, made on first use. GUI thread only.
  static ZephLumirayMetalHostView* forView(const NativeWindow& view);

  ZephLumirayMetalLayer* layer() { return &layer_; }
  // Refreshes the surface and gives it the drawable size of the view's current bounds.
  void createSurface();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  explicit ZephLumirayMetalHostView(const NativeWindow& view);

  void updateLayer(bool withDrawableSize);
  void followScreen();

  NativeWindow view_;
  ZephLumirayMetalLayer layer_;
  QPointer<QWindow> watchedWindow_;
  QMetaObject::Connection scaleConnection_;
};

#endif  // ZEPH_COMMON_ZEPH_METAL_HOST_VIEW_H
