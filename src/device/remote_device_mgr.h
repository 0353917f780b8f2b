#ifndef ZEPH_DEVICE_REMOTE_DEVICE_MGR_H
#define ZEPH_DEVICE_REMOTE_DEVICE_MGR_H

#include <QList>
#include <QString>

#include <mutex>

#include "device/remote_device.h"

// The process-wide list of device records of the remote device service. Any thread may
// use it; one lock guards the list.
class CRemoteDeviceMgr {
 public:
  // Created on first use, never destroyed before exit.
  static CRemoteDeviceMgr* getInstance();

  // Copies into `device` the first record whose connection code equals this computer's
  // (g_nativeDeviceConnectionCode) and returns true; false, `device` untouched, without one.
  bool getNativeDevInfo(CRemoteDevice& device) const;

  // When `device` is this computer's record (its connection code is this computer's),
  // overwrites the listed record with the same connectSessionId and returns true; false,
  // the list unchanged, otherwise.
  bool updateNativeDevInfo(const CRemoteDevice& device);
  // The number of listed records other than this computer's.
  int getCurConnectionCount() const;

  // Overwrites the first record with the same connectSessionId, else appends a copy.
  bool addDevice(const CRemoteDevice& device);
  // Removes the first record with that connectSessionId; false for an empty id or none.
  bool removeDevice(const QString& connectSessionId);

 private:
  CRemoteDeviceMgr() = default;

  mutable std::mutex lock_;
  QList<CRemoteDevice> devices_;  // lock_
};

#endif  // ZEPH_DEVICE_REMOTE_DEVICE_MGR_H
