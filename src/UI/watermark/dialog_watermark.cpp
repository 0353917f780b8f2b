#include "UI/watermark/dialog_watermark.h"

#include <QPixmap>
#include <QRectF>

#include "config/settings.h"

CDialogWatermark::CDialogWatermark(QWidget *parent, const QString &deviceId,
                                   const QString &deviceName)
    : QDialog(parent), device(deviceId), name(deviceName) {
  setObjectName(QStringLiteral("CDialogWatermark"));
}

void CDialogWatermark::slotUpdateWatermark(const QString &deviceId) {
  Settings *settings = Settings::instance();
  QRectF rect;
  QPixmap pixmap;
  Settings::renderWatermark(rect, pixmap);
  emit settings->signalWatermarkUpdate(
      pixmap.toImage(), rect, settings->getWatermarkSettingAlignmentH(),
      settings->getWatermarkSettingAlignmentV(), settings->getWatermarkSettingShowType(),
      settings->getWatermarkSettingAlphaValue(),
      static_cast<float>(settings->getWatermarkSettingImageZoom()), deviceId);
}
