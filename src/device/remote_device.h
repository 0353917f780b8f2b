#ifndef ZEPH_DEVICE_REMOTE_DEVICE_H
#define ZEPH_DEVICE_REMOTE_DEVICE_H

#include <QMetaType>
#include <QString>

// The record of one device of the remote device service, copied by value. A
// default-constructed record is the empty record.
class CRemoteDevice {
 public:
  // The state of a connection to a remote device.
  enum Connection_Status { Connecting = 1, Connected = 2, Disconnected = 3, DisconnectedOnError = 4 };

  QString connectionCode;    // the device's connection code; names this computer's own record
  QString connectSessionId;  // identifies the record in the manager's list

  int platform = 2;
  QString version;
  QString protocolVersion;
  QString macAddress;
  QString deviceName;
  QString remark;  // "remark": the user's own name for the device, empty when none
  QString privateIp;
  QString publicIp;
  QString systemVersion;
  QString cpuInfo;
  QString memoryInfo;
  QString screenInfo;  // "<width>x<height>" of the primary screen
  QString graphicsInfo;
  QString netCardInfo;
  QString hardDiskInfo;
  QString baseBoardInfo;
  int is64Bit = 0;
  bool isBind = false;  // bound to the signed-in account
  bool isOnline = false;
  // The device reached this computer over the local network (the route that met it says so).
  bool tcpConnectionFlag = false;
  QString countryName;
  int countryId = 0;
  QString languageName;
  int languageId = 0;
  QString nativeCountryName;
  QString nativeLanguageName;

  // Fills the record from this computer: its addresses, name, connection code, system,
  // hardware and locale. Defined in the zeph_device_native library, which reads the
  // machine helpers and the settings store. Always true.
  bool createNativaDevInfo();
};

Q_DECLARE_METATYPE(CRemoteDevice)
Q_DECLARE_METATYPE(CRemoteDevice::Connection_Status)

#endif  // ZEPH_DEVICE_REMOTE_DEVICE_H
