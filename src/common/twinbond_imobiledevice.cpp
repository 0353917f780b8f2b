// The pairing functions over libimobiledevice: devices come from usbmuxd, pairing and the
// device values from the device's lockdown service.
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <libimobiledevice/libimobiledevice.h>
#include <libimobiledevice/lockdown.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <thread>

#include "common/plist_json.h"
#include "common/twinbond.h"

namespace twinbond {
namespace {

constexpr char kLabel[] = "ZephLumiray";
// How often the device list is asked again while waiting for a device.
constexpr auto kPollInterval = std::chrono::milliseconds(100);

struct DeviceDeleter {
  void operator()(idevice_t device) const { idevice_free(device); }
};
struct LockdownDeleter {
  void operator()(lockdownd_client_t client) const { lockdownd_client_free(client); }
};
struct PlistDeleter {
  void operator()(plist_t node) const { plist_free(node); }
};
using DevicePtr = std::unique_ptr<std::remove_pointer_t<idevice_t>, DeviceDeleter>;
using LockdownPtr = std::unique_ptr<std::remove_pointer_t<lockdownd_client_t>, LockdownDeleter>;
using PlistPtr = std::unique_ptr<void, PlistDeleter>;

char* copyText(const QByteArray& text) { return strdup(text.constData()); }

// The UDIDs of devices attached by USB; an error status when usbmuxd cannot be asked.
std::int64_t listUsbDevices(QJsonArray& devices) {
  idevice_info_t* list = nullptr;
  int count = 0;
  const idevice_error_t error = idevice_get_device_list_extended(&list, &count);
  if (error != IDEVICE_E_SUCCESS) return error;
  for (int i = 0; i < count; ++i) {
    if (list[i]->conn_type != CONNECTION_USBMUXD) continue;
    devices.append(QJsonObject{{QStringLiteral("Serial_number"), QString::fromUtf8(list[i]->udid)}});
  }
  idevice_device_list_extended_free(list);
  return 0;
}

// The device and a lockdown session with it; the status of the first failing step.
std::int64_t openLockdown(const char* udid, bool handshake, DevicePtr& device,
                          LockdownPtr& client) {
  if (!udid || !*udid) return IDEVICE_E_INVALID_ARG;
  idevice_t rawDevice = nullptr;
  const idevice_error_t deviceError = idevice_new_with_options(&rawDevice, udid, IDEVICE_LOOKUP_USBMUX);
  if (deviceError != IDEVICE_E_SUCCESS) return deviceError;
  device.reset(rawDevice);
  lockdownd_client_t rawClient = nullptr;
  const lockdownd_error_t lockdownError =
      handshake ? lockdownd_client_new_with_handshake(rawDevice, &rawClient, kLabel)
                : lockdownd_client_new(rawDevice, &rawClient, kLabel);
  if (lockdownError != LOCKDOWN_E_SUCCESS) return lockdownError;
  client.reset(rawClient);
  return 0;
}

class ImobiledeviceBackend : public Backend {
 public:
  Result deviceList(std::uint32_t waitMs) override {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(waitMs);
    for (;;) {
      QJsonArray devices;
      const std::int64_t error = listUsbDevices(devices);
      if (error != 0) return {nullptr, error};
      if (!devices.isEmpty()) {
        return {copyText(QJsonDocument(devices).toJson(QJsonDocument::Compact)),
                static_cast<std::int64_t>(devices.size())};
      }
      const auto now = std::chrono::steady_clock::now();
      if (now >= deadline) return {nullptr, 0};
      std::this_thread::sleep_for(std::min<std::chrono::steady_clock::duration>(
          kPollInterval, deadline - now));
    }
  }

  Result pair(const char* udid) override {
    DevicePtr device;
    LockdownPtr client;
    if (const auto error = openLockdown(udid, false, device, client)) return {nullptr, error};
    lockdownd_error_t error = lockdownd_validate_pair(client.get(), nullptr);
    if (error != LOCKDOWN_E_SUCCESS) error = lockdownd_pair(client.get(), nullptr);
    if (error != LOCKDOWN_E_SUCCESS) return {nullptr, error};
    char* name = nullptr;
    error = lockdownd_get_device_name(client.get(), &name);
    if (error != LOCKDOWN_E_SUCCESS) return {nullptr, error};
    return {name, 0};  // allocated by the library with malloc, handed back with free
  }

  Result info(const char* udid) override {
    DevicePtr device;
    LockdownPtr client;
    if (const auto error = openLockdown(udid, true, device, client)) return {nullptr, error};
    plist_t raw = nullptr;
    const lockdownd_error_t error = lockdownd_get_value(client.get(), nullptr, nullptr, &raw);
    const PlistPtr values(raw);
    if (error != LOCKDOWN_E_SUCCESS) return {nullptr, error};
    const QJsonValue json = plistToJson(values.get());
    return {copyText(QJsonDocument(json.toObject()).toJson(QJsonDocument::Compact)), 0};
  }

  void release(char* text) override { std::free(text); }
};

}  // namespace

std::shared_ptr<Backend> makeImobiledeviceBackend() {
  return std::make_shared<ImobiledeviceBackend>();
}

}  // namespace twinbond
