#include "common/libusb_helper.h"

#include <QDebug>

#include <cstdio>
#include <memory>

namespace {

constexpr int kSerialBufferSize = 256;
constexpr int kPrivateContextLogLevel = 3;

struct DeviceListDeleter {
  void operator()(libusb_device** list) const { libusb_free_device_list(list, 1); }
};
using DeviceList = std::unique_ptr<libusb_device*[], DeviceListDeleter>;

struct ConfigDeleter {
  void operator()(libusb_config_descriptor* config) const { libusb_free_config_descriptor(config); }
};
using ConfigDescriptor = std::unique_ptr<libusb_config_descriptor, ConfigDeleter>;

struct ContextDeleter {
  void operator()(libusb_context* context) const { libusb_exit(context); }
};
using OwnedContext = std::unique_ptr<libusb_context, ContextDeleter>;

// A context of our own at debug level 3; null when libusb cannot start.
OwnedContext makePrivateContext(int* code) {
  libusb_context* context = nullptr;
  *code = libusb_init(&context);
  if (*code != LIBUSB_SUCCESS || context == nullptr) {
    return nullptr;
  }
  libusb_set_option(context, LIBUSB_OPTION_LOG_LEVEL, kPrivateContextLogLevel);
  return OwnedContext(context);
}

// The device list and its length; an empty list when it cannot be read (code < 0).
DeviceList deviceList(libusb_context* context, ssize_t* count) {
  libusb_device** list = nullptr;
  *count = libusb_get_device_list(context, &list);
  return DeviceList(*count >= 0 ? list : nullptr);
}

bool idsMatch(const libusb_device_descriptor& descriptor, int vid, int pid) {
  return descriptor.idVendor == vid && descriptor.idProduct == pid;
}

void resetEndpoints(libusbHelper::EpData* data) {
  data->epIn = 0;
  data->epInMaxPacketSize = -1;
  data->epOut = 0;
  data->epOutMaxPacketSize = -1;
}

void printSerialLine(const char* format, std::uint16_t vid, std::uint16_t pid,
                     const char* detail) {
  std::printf(format, vid, pid, detail);
  std::fflush(stdout);
}

// The serial number of an opened device, printing what was found; empty when it has none
// or it cannot be read.
QString readSerialForMatching(libusb_device_handle* handle,
                              const libusb_device_descriptor& descriptor) {
  if (descriptor.iSerialNumber == 0) {
    printSerialLine("设备 %04x:%04x - 无serial number\n", descriptor.idVendor,
                    descriptor.idProduct, "");
    return {};
  }
  unsigned char buffer[kSerialBufferSize] = {};
  const int length = libusb_get_string_descriptor_ascii(handle, descriptor.iSerialNumber, buffer,
                                                        sizeof(buffer));
  if (length < 0) {
    std::printf("设备 %04x:%04x - 无法读取serial number (错误: %d)\n", descriptor.idVendor,
                descriptor.idProduct, length);
    std::fflush(stdout);
    return {};
  }
  const QString serial = QString::fromUtf8(reinterpret_cast<const char*>(buffer), length);
  printSerialLine("设备 %04x:%04x - Serial: %s\n", descriptor.idVendor, descriptor.idProduct,
                  serial.toUtf8().constData());
  return serial;
}

// Walks the devices with the ids asked for, opening each; returns the open handle of the one
// whose serial number matches and closes every other.
libusb_device_handle* openBySerial(libusb_device** list, ssize_t count, int vid, int pid,
                                   const QString& serialNumber) {
  for (ssize_t i = 0; i < count; ++i) {
    libusb_device_descriptor descriptor{};
    if (libusb_get_device_descriptor(list[i], &descriptor) != LIBUSB_SUCCESS ||
        !idsMatch(descriptor, vid, pid)) {
      continue;
    }
    libusb_device_handle* handle = nullptr;
    if (libusb_open(list[i], &handle) != LIBUSB_SUCCESS) {
      continue;
    }
    if (readSerialForMatching(handle, descriptor) == serialNumber) {
      return handle;
    }
    libusb_close(handle);
  }
  return nullptr;
}

// The first device with the ids and port asked for; opened into `handle` when `open`.
// Result 0 opened (or found without opening), 1 found but not opened, 2 not found.
int walkByPort(libusb_context* context, int vid, int pid, int port, bool open,
               libusb_device_handle** handle) {
  ssize_t count = 0;
  const DeviceList list = deviceList(context, &count);
  if (count < 0) {
    qCritical().noquote() << "libusb_get_device_list 调用失败"
                          << libusb_error_name(static_cast<int>(count));
    return 2;
  }
  for (ssize_t i = 0; i < count; ++i) {
    libusb_device_descriptor descriptor{};
    const int code = libusb_get_device_descriptor(list[i], &descriptor);
    if (code != LIBUSB_SUCCESS) {
      qWarning().noquote() << "libusb_get_device_descriptor 调用失败:" << libusb_error_name(code);
      continue;
    }
    if (!idsMatch(descriptor, vid, pid)) {
      continue;
    }
    const int devicePort = libusb_get_port_number(list[i]);
    if (devicePort == 0) {
      qWarning().noquote() << "libusb_get_port_number 获取设备端口失败";
      continue;
    }
    if (devicePort != port) {
      continue;
    }
    if (!open) {
      return 0;
    }
    const int opened = libusb_open(list[i], handle);
    if (opened != LIBUSB_SUCCESS) {
      *handle = nullptr;
      qCritical().noquote() << "libusb_open 打开设备失败:" << libusb_error_name(opened);
      return 1;
    }
    return 0;
  }
  return 2;
}

}  // namespace

libusb_device_handle* libusbHelper::openDevice(libusb_context* context, int vid, int pid,
                                               int port, int& error) {
  libusb_device_handle* handle = nullptr;
  error = walkByPort(context, vid, pid, port, true, &handle);
  return handle;
}

libusb_device_handle* libusbHelper::openDevice(libusb_context* context, int vid, int pid,
                                               const QString& serialNumber, int& error) {
  std::printf("openDevice设备 %04x:%04x - Serial: %s\n", vid, pid,
              serialNumber.toUtf8().constData());
  std::fflush(stdout);
  if (context == nullptr) {
    return nullptr;
  }
  ssize_t count = 0;
  const DeviceList list = deviceList(context, &count);  // unreadable counts as empty
  libusb_device_handle* handle = openBySerial(list.get(), count, vid, pid, serialNumber);
  if (handle != nullptr) {
    error = 0;
  }
  return handle;
}

int libusbHelper::findDevice(libusb_context* context, int vid, int pid,
                             const QString& serialNumber, int& error) {
  std::printf("find设备 %04x:%04x - Serial: %s\n", vid, pid, serialNumber.toUtf8().constData());
  std::fflush(stdout);
  ssize_t count = 0;
  const DeviceList list = deviceList(context, &count);
  if (count <= 0) {
    qCritical().noquote() << "libusb_get_device_list 调用失败"
                          << libusb_error_name(static_cast<int>(count));
    error = 2;
    return error;
  }
  libusb_device_handle* match = openBySerial(list.get(), count, vid, pid, serialNumber);
  if (match != nullptr) {
    libusb_close(match);
  }
  error = match != nullptr ? 1 : 2;
  return error;
}

int libusbHelper::findDevice(libusb_context* context, int vid, int pid, int port) {
  return walkByPort(context, vid, pid, port, false, nullptr) == 0 ? 1 : 2;
}

int libusbHelper::loadDeviceSerialNumber(QString& serialNumber, int vid, int pid, int port) {
  int code = 0;
  const OwnedContext context = makePrivateContext(&code);
  if (!context) {
    qCritical().noquote() << "libusb_init 调用失败:" << libusb_error_name(code);
    return 1;
  }
  return loadDeviceSerialNumber(serialNumber, context.get(), vid, pid, port);
}

int libusbHelper::loadDeviceSerialNumber(QString& serialNumber, libusb_context* context, int vid,
                                         int pid, int port) {
  int error = 0;
  libusb_device_handle* handle = openDevice(context, vid, pid, port, error);
  if (handle == nullptr) {
    return 2;
  }
  int result = 0;
  libusb_device_descriptor descriptor{};
  const int code = libusb_get_device_descriptor(libusb_get_device(handle), &descriptor);
  if (code != LIBUSB_SUCCESS) {
    qCritical().noquote() << "libusb_get_device_descriptor 获取设备描述符失败:"
                          << libusb_error_name(code);
    result = 3;
  } else {
    unsigned char buffer[kSerialBufferSize] = {};
    const int length = libusb_get_string_descriptor_ascii(handle, descriptor.iSerialNumber, buffer,
                                                          sizeof(buffer));
    if (length < 0) {
      qCritical().noquote() << "libusb_get_string_descriptor_ascii 获取设备序列号失败:"
                            << libusb_error_name(length);
      result = 4;
    } else {
      serialNumber = QString::fromUtf8(reinterpret_cast<const char*>(buffer));
    }
  }
  libusb_close(handle);
  return result;
}

bool libusbHelper::GetInOutEndPoint(const libusb_interface_descriptor* interface, EpData* data) {
  if (interface == nullptr || data == nullptr) {
    return false;
  }
  resetEndpoints(data);
  for (int i = 0; i < interface->bNumEndpoints; ++i) {
    const libusb_endpoint_descriptor& endpoint = interface->endpoint[i];
    const bool in = (endpoint.bEndpointAddress & LIBUSB_ENDPOINT_IN) != 0;
    std::uint8_t& address = in ? data->epIn : data->epOut;
    std::int32_t& size = in ? data->epInMaxPacketSize : data->epOutMaxPacketSize;
    // Only a strictly larger packet size replaces: the first of equal ones stays.
    if (endpoint.wMaxPacketSize > size) {
      address = endpoint.bEndpointAddress;
      size = endpoint.wMaxPacketSize;
    }
  }
  return true;
}

int libusbHelper::FindInterfaceForSubclass(const libusb_config_descriptor* config, int subclass,
                                           EpData* data) {
  if (config == nullptr || data == nullptr) {
    return -1;
  }
  for (int i = 0; i < config->bNumInterfaces; ++i) {
    const libusb_interface& interface = config->interface[i];
    for (int j = 0; j < interface.num_altsetting; ++j) {
      const libusb_interface_descriptor& setting = interface.altsetting[j];
      if (setting.bLength == 0) {
        continue;
      }
      if (setting.bInterfaceClass == kVendorSpecificClass &&
          setting.bInterfaceSubClass == subclass) {
        GetInOutEndPoint(&setting, data);
        return setting.bInterfaceNumber;
      }
    }
  }
  return -1;
}

void libusbHelper::FindConfigurationInterfaces(const libusb_config_descriptor* config,
                                               EpData* mux, EpData* quickTime) {
  const int muxInterface = FindInterfaceForSubclass(config, kMuxSubclass, mux);
  if (muxInterface >= 0) {
    mux->config = config->bConfigurationValue;
    mux->interface = muxInterface;
  }
  const int quickTimeInterface = FindInterfaceForSubclass(config, kQuickTimeSubclass, quickTime);
  if (quickTimeInterface >= 0) {
    quickTime->config = config->bConfigurationValue;
    quickTime->interface = quickTimeInterface;
  }
}

bool libusbHelper::FindConfigurations(libusb_device* device, EpData* mux, EpData* quickTime) {
  if (device == nullptr || mux == nullptr || quickTime == nullptr) {
    qDebug() << "Invalid arguments";
    return false;
  }
  mux->config = mux->interface = -1;
  quickTime->config = quickTime->interface = -1;
  libusb_device_descriptor descriptor{};
  const int code = libusb_get_device_descriptor(device, &descriptor);
  if (code != LIBUSB_SUCCESS) {
    qDebug("Couldn't retrieve device descriptor: %s", libusb_error_name(code));
    return false;
  }
  const int bus = libusb_get_bus_number(device);
  const int address = libusb_get_device_address(device);
  for (int index = 0; index < descriptor.bNumConfigurations; ++index) {
    libusb_config_descriptor* raw = nullptr;
    const int read = libusb_get_config_descriptor(device, static_cast<std::uint8_t>(index), &raw);
    if (read != LIBUSB_SUCCESS) {
      qDebug("Couldn't retrieve config descriptor %d: %s", index, libusb_error_name(read));
      continue;
    }
    const ConfigDescriptor config(raw);
    const EpData muxBefore = *mux;
    const EpData quickTimeBefore = *quickTime;
    FindConfigurationInterfaces(config.get(), mux, quickTime);
    if (mux->config != muxBefore.config || mux->interface != muxBefore.interface) {
      qDebug("Found MuxConfig[%d] Interface[%d], for Device Bus %d, Address %d", mux->config,
             mux->interface, bus, address);
    }
    if (quickTime->config != quickTimeBefore.config ||
        quickTime->interface != quickTimeBefore.interface) {
      qDebug("Found QtConfig[%d] Interface[%d], for Device Bus %d, Address %d",
             quickTime->config, quickTime->interface, bus, address);
    }
  }
  return true;
}

bool libusbHelper::IsValidIosDeviceWithActiveQTConfig(libusb_device_handle* handle, EpData* mux,
                                                      EpData* quickTime) {
  if (handle == nullptr) {
    return false;
  }
  return FindConfigurations(libusb_get_device(handle), mux, quickTime) &&
         quickTime->config != -1 && quickTime->interface != -1;
}

bool libusbHelper::disableIosQuickTimeConfig(int vid, int pid, const char* serialNumber,
                                             libusb_context* context) {
  return ilsc_disable_qtConfig(vid, pid, serialNumber, context) == kDisabled;
}

int libusbHelper::ilsc_disable_qtConfig(int vid, int pid, const char* serialNumber,
                                        libusb_context* context) {
  const QString serial = QString::fromUtf8(serialNumber != nullptr ? serialNumber : "");
  qDebug() << "start";
  qDebug("vid [%d]  pid [%d]  serialNumber[%s]", vid, pid, serial.toUtf8().constData());

  OwnedContext privateContext;
  if (context == nullptr) {
    int code = 0;
    privateContext = makePrivateContext(&code);
    if (!privateContext) {
      return kNoContext;
    }
    context = privateContext.get();
  }

  int error = -1;
  libusb_device_handle* handle = openDevice(context, vid, pid, serial, error);
  if (error != 0 || handle == nullptr) {
    qDebug("打开设备失败: %d", error);
    error = -1;
    handle = openDevice(context, vid, pid, serial, error);
    if (error != 0 || handle == nullptr) {
      qDebug("打开设备失败: %d", error);
      return kOpenFailed;
    }
  }
  const std::unique_ptr<libusb_device_handle, decltype(&libusb_close)> owner(handle, &libusb_close);

  EpData mux;
  EpData quickTime;
  int active = -1;
  // Only a device that is in its QuickTime configuration right now is reset out of it.
  const bool inQuickTime =
      FindConfigurations(libusb_get_device(handle), &mux, &quickTime) && quickTime.config != -1 &&
      quickTime.interface != -1 && libusb_get_configuration(handle, &active) == LIBUSB_SUCCESS &&
      active == quickTime.config;
  if (!inQuickTime) {
    qDebug() << "设备不是 QT config 模式";
    return kNotInQuickTimeConfig;
  }
  const int reset = libusb_reset_device(handle);
  if (reset != LIBUSB_SUCCESS) {
    qDebug("disabled QT config failed: %d", reset);
    return kResetFailed;
  }
  qDebug() << "disabled QT config success";
  return kDisabled;
}
