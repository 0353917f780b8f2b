#ifndef ZEPH_DEVICE_REMOTE_DEVICE_H
#define ZEPH_DEVICE_REMOTE_DEVICE_H

#include <QString>

// The record of one device of the remote device service, copied by value. A
// default-constructed record is the empty record.
class CRemoteDevice {
 public:
  QString connectionCode;    // the device's connection code; names this computer's own record
  QString connectSessionId;  // identifies the record in the manager's list
};

#endif  // ZEPH_DEVICE_REMOTE_DEVICE_H
