// The watermark settings dialog of the global watermark or of one device's, and the refresh
// that tells open cast windows to draw the stored watermark again.
#pragma once

#include <QDialog>
#include <QString>

class CDialogWatermark : public QDialog {
  Q_OBJECT

 public:
  enum WatermarkMode { DefaultWatermark = 0, CustomWatermark = 1, NoneWatermark = 2 };
  enum WatermarkType { TextWatermark = 0, ImageWatermark = 1 };

  // Empty id and name edit the global watermark.
  CDialogWatermark(QWidget *parent, const QString &deviceId, const QString &deviceName);

  const QString &deviceId() const { return device; }

  // Renders the stored watermark (the global one for an empty id) and announces it with
  // Settings::signalWatermarkUpdate.
  static void slotUpdateWatermark(const QString &deviceId);

 signals:
  void signalUpdateWatermarkType(const CDialogWatermark::WatermarkMode &mode,
                                 const CDialogWatermark::WatermarkType &type);

 private:
  QString device;
  QString name;
};
