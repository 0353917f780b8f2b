#ifndef ZEPH_COMMON_ZEPH_METAL_LAYER_H
#define ZEPH_COMMON_ZEPH_METAL_LAYER_H

#include <QPointer>
#include <QRect>
#include <QScreen>
#include <QSize>
#include <QSizeF>
#include <QWindow>

// The drawing surface of one native window or view: what the OpenGL render host needs to
// draw into it at the right pixel size. Owned by the window's ZephLumirayMetalHostView,
// which keeps the screen, scale and frame current; the drawable size is set when the
// surface is asked for and stays until it is asked for again.
struct ZephLumirayMetalLayer {
  WId nativeId = 0;
  QPointer<QScreen> zephCachedScreen;  // the screen the view was last laid out on
  qreal contentsScale = 1.0;           // device pixels per logical pixel
  QRect frame;                         // the view's bounds, in logical pixels
  QSize drawableSize;                  // in device pixels, never below 1 x 1
};

// The pixel size of a surface for `bounds` (logical pixels) at `scale`, at least 1 x 1.
QSize drawableSizeFor(const QSizeF& bounds, qreal scale);

#endif  // ZEPH_COMMON_ZEPH_METAL_LAYER_H
