#ifndef ZEPH_SDKADAPTER_SESSION_DEVICE_TABLE_H
#define ZEPH_SDKADAPTER_SESSION_DEVICE_TABLE_H

#include <QHash>
#include <QList>
#include <QMutex>
#include <QMutexLocker>
#include <QString>

#include "services/cast_screen_service_common/cast_screen_types.h"

namespace castlane_sdk {

// The target device of every session a route knows, by session id; any thread may use it.
// The lock is never held while the caller emits or calls the library.
class SessionDeviceTable {
 public:
  using Devices = QHash<QString, CastScreen::TargetDevice>;

  // Runs `change` on the table under the lock and returns what it returns.
  template <typename Change>
  auto modify(Change change) {
    QMutexLocker lock(&mutex_);
    return change(devices_);
  }

  void insert(const QString& sessionId, const CastScreen::TargetDevice& device);
  void remove(const QString& sessionId);
  void clear();
  CastScreen::TargetDevice value(const QString& sessionId) const;
  QList<QString> sessionIds() const;
  bool anyStarted() const;
  bool isEmpty() const;
  // Start times of the started sessions that have one.
  QList<quint64> startedSessionStartTimes() const;
  // The started sessions whose start time is at or after `startTime`.
  QList<QString> startedSessionsSince(quint64 startTime) const;

 private:
  mutable QMutex mutex_;
  Devices devices_;
};

}  // namespace castlane_sdk

#endif  // ZEPH_SDKADAPTER_SESSION_DEVICE_TABLE_H
