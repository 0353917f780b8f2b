#include "sdkAdapter/session_device_table.h"

#include <algorithm>

namespace castlane_sdk {

void SessionDeviceTable::insert(const QString& sessionId, const CastScreen::TargetDevice& device) {
  QMutexLocker lock(&mutex_);
  devices_.insert(sessionId, device);
}

void SessionDeviceTable::remove(const QString& sessionId) {
  QMutexLocker lock(&mutex_);
  devices_.remove(sessionId);
}

void SessionDeviceTable::clear() {
  QMutexLocker lock(&mutex_);
  devices_.clear();
}

CastScreen::TargetDevice SessionDeviceTable::value(const QString& sessionId) const {
  QMutexLocker lock(&mutex_);
  return devices_.value(sessionId);
}

QList<QString> SessionDeviceTable::sessionIds() const {
  QMutexLocker lock(&mutex_);
  return devices_.keys();
}

bool SessionDeviceTable::anyStarted() const {
  QMutexLocker lock(&mutex_);
  return std::any_of(devices_.cbegin(), devices_.cend(), CastScreen::isSessionStarted);
}

bool SessionDeviceTable::isEmpty() const {
  QMutexLocker lock(&mutex_);
  return devices_.isEmpty();
}

QList<quint64> SessionDeviceTable::startedSessionStartTimes() const {
  QList<quint64> times;
  QMutexLocker lock(&mutex_);
  for (const auto& device : devices_) {
    if (CastScreen::isSessionStarted(device) && device.startTime != 0) times.append(quint64(device.startTime));
  }
  return times;
}

QList<QString> SessionDeviceTable::startedSessionsSince(quint64 startTime) const {
  QList<QString> ids;
  QMutexLocker lock(&mutex_);
  for (auto it = devices_.cbegin(); it != devices_.cend(); ++it) {
    if (CastScreen::isSessionStarted(*it) && quint64(it->startTime) >= startTime) ids.append(it.key());
  }
  return ids;
}

}  // namespace castlane_sdk
