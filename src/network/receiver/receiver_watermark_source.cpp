#include "network/receiver/receiver_watermark_source.h"

#include "config/settings.h"

void renderReceiverWatermark(QRectF& rect, QPixmap& pixmap, const QString& /*deviceId*/) {
  Settings::renderWatermark(rect, pixmap);
}

QImage renderReceiverWatermarkBySize(int /*width*/, int /*height*/, const QString& /*deviceId*/) {
  return {};
}
