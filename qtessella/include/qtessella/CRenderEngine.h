// Static drawing helpers shared by the library's controls and the program's.
#pragma once

#include <QColor>
#include <QImage>
#include <QMargins>
#include <QPixmap>
#include <QRect>
#include <QString>

#include "qtessella/QProxyStyleBaseButton.h"
#include "qtessella/qtessella_export.h"

class QPainter;

class QTESSELLA_EXPORT CRenderEngine {
 public:
  CRenderEngine() = delete;

  static void DrawText(QPainter &painter, QString &text, const QRect &rect, QRect &boundingRect,
                       int flags, bool elide);
  static void DrawImage(QPainter &painter, QString &path, const QRect &rect);
  static void DrawImage(QPainter &painter, QString &path, const QRect &target,
                        const QRect &source);
  static void DrawImage(QPainter &painter, QString &path, const QRect &target,
                        const QRect &source, const QRect &corner);
  static void DrawImage(QPainter &painter, const QPixmap &pixmap, const QRect &target,
                        const QRect &source, const QRect &corner);
  static void DrawImage(QPainter &painter, const QPixmap &pixmap, const QRect &target);
  static void DrawImage(QPainter &painter, QImage &image, const QRect &target,
                        const QRect &corner);
  static void DrawImage(QPainter &painter, char *data, const int &length, const QRect &target,
                        const QRect &source);
  // The caller owns the result; null for a null pixmap or an empty region.
  static QPixmap *GetNinePatch(QPixmap &pixmap, const QRect &source, const QRect &target,
                               const QRect &corner);
  static QImage ScaledImage(QString &path, const QSize &size, const QRect &source);
  static QImage ScaledImage(QImage &image, const QSize &size, const QRect &source);
  static void DrawImageRound(QPainter &painter, const QImage &image, const QRect &rect);
  static QImage RoundImage(const QImage &image, int size);
  static void DrawRect(QPainter *painter, const QRect &rect, const QColor &color, int radius);
  static void DrawRedBubble(QPainter *painter, const QPoint &pos, const QSize &size);
  static void DrawListBlueButton(QPainter *painter, QRect &rect,
                                 QProxyStyleBaseButton::QButtonStatus status, QString &text,
                                 int textOffsetY);
  static void DrawListWhiteButton(QPainter *painter, QRect &rect,
                                  QProxyStyleBaseButton::QButtonStatus status, QString &text,
                                  int textOffsetY);
  static void DrawPixmap(QPainter *painter, const QRect &target, const QPixmap &pixmap,
                         const QMargins &margins, const QRect &source);
  static void DrawIPAType(QPainter *painter, const QRect &rect, int type, bool withImported);
};

// A new width x height pixmap stretched from `source` with fixed corners; the caller owns it.
QTESSELLA_EXPORT QPixmap *NinePatch(const QPixmap *source, int cornerWidth, int cornerHeight,
                                    int width, int height);
