#ifndef ZEPH_NETWORK_RECEIVER_RECEIVER_WATERMARK_SOURCE_H
#define ZEPH_NETWORK_RECEIVER_RECEIVER_WATERMARK_SOURCE_H

#include <QImage>
#include <QPixmap>
#include <QRectF>
#include <QString>

// The device's watermark drawn from its settings: a picture and its placement rectangle. Uses
// the renderer the program installs in the settings store; without one both stay empty and the
// device shows no watermark.
void renderReceiverWatermark(QRectF& rect, QPixmap& pixmap, const QString& deviceId);

// The device's text watermark rendered for exactly `width` x `height` pixels, or a null image
// when no renderer for a given size is installed (the settings' picture is then kept).
QImage renderReceiverWatermarkBySize(int width, int height, const QString& deviceId);

#endif  // ZEPH_NETWORK_RECEIVER_RECEIVER_WATERMARK_SOURCE_H
