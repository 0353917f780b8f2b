#ifndef ZEPH_COMMON_MACHINE_IDENTIFIER_H
#define ZEPH_COMMON_MACHINE_IDENTIFIER_H

#include <QByteArray>
#include <QString>

// The program's identifier of a machine: HMAC-SHA256 of the machine id (the 32 hexadecimal
// digits of /etc/machine-id) under the application's key, its first 16 bytes as a version-4
// UUID in upper case. Empty for a machine id that is not 32 hexadecimal digits.
QString machineIdentifierFor(const QByteArray& machineIdText);

#endif  // ZEPH_COMMON_MACHINE_IDENTIFIER_H
