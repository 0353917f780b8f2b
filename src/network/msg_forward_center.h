#ifndef ZEPH_NETWORK_MSG_FORWARD_CENTER_H
#define ZEPH_NETWORK_MSG_FORWARD_CENTER_H

#include <QImage>
#include <QObject>
#include <QRectF>
#include <QString>

// The program-wide meeting point for notices that many parts follow: parts that do not
// include the sender listen here instead. It only carries signals; senders emit them or
// relay their own signals into them.
class CMsgForwardCenter : public QObject {
  Q_OBJECT

 public:
  // Created on first use; lives until the process ends.
  static CMsgForwardCenter* instance();

 signals:
  // The automatic-recording choice changed.
  void signalSetAutoStartRecord(bool on);
  // A family of settings changed (the settings store's family code).
  void signalSettingChanged(int settingType);
  // A new watermark image and its placement; an empty device id means the global one.
  void signalWatermarkUpdate(QImage image, QRectF rect, int alignmentH, int alignmentV,
                             int showType, int alpha, float zoomValue, const QString& deviceId);

 private:
  CMsgForwardCenter() = default;
};

#endif  // ZEPH_NETWORK_MSG_FORWARD_CENTER_H
