#include "device/remote_device_mgr.h"

#include <algorithm>

#include "main/global_texts.h"

CRemoteDeviceMgr* CRemoteDeviceMgr::getInstance() {
  static CRemoteDeviceMgr* const instance = new CRemoteDeviceMgr;
  return instance;
}

bool CRemoteDeviceMgr::getNativeDevInfo(CRemoteDevice& device) const {
  const QString nativeCode = g_nativeDeviceConnectionCode.get();
  std::lock_guard lock(lock_);
  const auto found = std::find_if(devices_.begin(), devices_.end(), [&](const CRemoteDevice& d) {
    return d.connectionCode == nativeCode;
  });
  if (found == devices_.end()) return false;
  device = *found;
  return true;
}

bool CRemoteDeviceMgr::updateNativeDevInfo(const CRemoteDevice& device) {
  const QString nativeCode = g_nativeDeviceConnectionCode.get();
  if (nativeCode.isEmpty() || device.connectionCode != nativeCode) return false;
  std::lock_guard lock(lock_);
  const auto found = std::find_if(devices_.begin(), devices_.end(), [&](const CRemoteDevice& d) {
    return d.connectSessionId == device.connectSessionId;
  });
  if (found == devices_.end()) return false;
  *found = device;
  return true;
}

int CRemoteDeviceMgr::getCurConnectionCount() const {
  const QString nativeCode = g_nativeDeviceConnectionCode.get();
  std::lock_guard lock(lock_);
  return static_cast<int>(std::count_if(devices_.begin(), devices_.end(), [&](const CRemoteDevice& d) {
    return nativeCode.isEmpty() || d.connectionCode != nativeCode;
  }));
}

bool CRemoteDeviceMgr::addDevice(const CRemoteDevice& device) {
  std::lock_guard lock(lock_);
  const auto found = std::find_if(devices_.begin(), devices_.end(), [&](const CRemoteDevice& d) {
    return d.connectSessionId == device.connectSessionId;
  });
  if (found != devices_.end()) {
    *found = device;
  } else {
    devices_.append(device);
  }
  return true;
}

bool CRemoteDeviceMgr::removeDevice(const QString& connectSessionId) {
  if (connectSessionId.isEmpty()) return false;
  std::lock_guard lock(lock_);
  const auto found = std::find_if(devices_.begin(), devices_.end(), [&](const CRemoteDevice& d) {
    return d.connectSessionId == connectSessionId;
  });
  if (found == devices_.end()) return false;
  devices_.erase(found);
  return true;
}
