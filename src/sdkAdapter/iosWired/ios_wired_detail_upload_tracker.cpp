#include "sdkAdapter/iosWired/ios_wired_detail_upload_tracker.h"

namespace castlane_sdk_ios_wired {

IosWiredDetailUploadFields buildIosWiredDetailUploadFields(const UsbDeviceTypes::DeviceInfo& device,
                                                           const QString& connectionCode, const QString& userId,
                                                           int clarityLevel, int fpsLevel, qint64 currentTimeMs) {
  IosWiredDetailUploadFields fields;
  fields.connectionCode = connectionCode;
  fields.castScreenMode = device.castMode;
  fields.castScreenOrientation = device.castScreenOrientation;
  fields.connectSessionID = device.connectSessionID;
  fields.castClarityLevel = clarityLevel;
  fields.castFpsLevel = fpsLevel;
  fields.userId = userId;
  fields.startTime = device.startTime;
  fields.currentTime = currentTimeMs;
  fields.deviceName = device.deviceName;
  fields.deviceId = device.deviceId;
  return fields;
}

IosWiredDetailUploadTracker::IosWiredDetailUploadTracker(QObject* parent, int intervalMs)
    : QObject(parent), intervalMs_(intervalMs < 2 ? 1 : intervalMs) {
  UsbDeviceTypes::registerDeviceInfoMetaType();
}

IosWiredDetailUploadTracker::~IosWiredDetailUploadTracker() { stopAll(); }

void IosWiredDetailUploadTracker::start(const QString& sessionId, const UsbDeviceTypes::DeviceInfo& device) {
  if (sessionId.isEmpty() || device.connectSessionID.isEmpty() || timers_.contains(sessionId)) return;
  devices_.insert(sessionId, device);
  auto* timer = new QTimer(this);
  timer->setInterval(intervalMs_);
  connect(timer, &QTimer::timeout, this, [this, sessionId] {
    if (auto found = devices_.constFind(sessionId); found != devices_.constEnd()) emit signalUploadRequested(*found);
  });
  timers_.insert(sessionId, timer);
  timer->start();
}

void IosWiredDetailUploadTracker::stop(const QString& sessionId) {
  devices_.remove(sessionId);
  if (QTimer* timer = timers_.take(sessionId)) {
    timer->stop();
    timer->deleteLater();
  }
}

void IosWiredDetailUploadTracker::stopAll() {
  for (const QString& sessionId : timers_.keys()) stop(sessionId);
}

void IosWiredDetailUploadTracker::updateOrientation(const QString& sessionId, int orientation) {
  if (auto found = devices_.find(sessionId); found != devices_.end()) found->castScreenOrientation = orientation;
}

}  // namespace castlane_sdk_ios_wired
