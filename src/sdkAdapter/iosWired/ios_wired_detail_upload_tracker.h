#ifndef ZEPH_SDKADAPTER_IOSWIRED_IOS_WIRED_DETAIL_UPLOAD_TRACKER_H
#define ZEPH_SDKADAPTER_IOSWIRED_IOS_WIRED_DETAIL_UPLOAD_TRACKER_H

#include <QHash>
#include <QObject>
#include <QString>
#include <QTimer>

#include "sdkAdapter/usb/usb_device_types.h"

namespace castlane_sdk_ios_wired {

// The usage record of one casting iOS wired session, as the manager uploads it.
struct IosWiredDetailUploadFields {
  QString connectionCode;
  int32_t controlType = 4;
  int32_t netConnectionType = 1;
  int32_t castScreenMode = 0;
  int32_t castScreenOrientation = 0;
  QString connectSessionID;
  int32_t connectState = 1;
  int32_t castClarityLevel = 0;
  int32_t castFpsLevel = 0;
  QString userId;
  int64_t startTime = 0;
  int64_t currentTime = 0;
  QString deviceName;
  QString deviceId;
  int32_t resultCode = 0;
  QString resultMsg;
};

IosWiredDetailUploadFields buildIosWiredDetailUploadFields(const UsbDeviceTypes::DeviceInfo& device,
                                                           const QString& connectionCode, const QString& userId,
                                                           int clarityLevel, int fpsLevel, qint64 currentTimeMs);

// One repeating timer per casting iOS wired session; each tick asks for one upload.
class IosWiredDetailUploadTracker : public QObject {
  Q_OBJECT

 public:
  IosWiredDetailUploadTracker(QObject* parent, int intervalMs);
  ~IosWiredDetailUploadTracker() override;

  void start(const QString& sessionId, const UsbDeviceTypes::DeviceInfo& device);
  void stop(const QString& sessionId);
  void stopAll();
  void updateOrientation(const QString& sessionId, int orientation);
  int activeSessionCount() const { return static_cast<int>(timers_.size()); }

 signals:
  void signalUploadRequested(UsbDeviceTypes::DeviceInfo device);

 private:
  QHash<QString, QTimer*> timers_;  // children of the tracker
  QHash<QString, UsbDeviceTypes::DeviceInfo> devices_;
  const int intervalMs_;
};

}  // namespace castlane_sdk_ios_wired

#endif  // ZEPH_SDKADAPTER_IOSWIRED_IOS_WIRED_DETAIL_UPLOAD_TRACKER_H
