#ifndef ZEPH_COMMON_SYSTEM_ROOT_H
#define ZEPH_COMMON_SYSTEM_ROOT_H

#include <QString>

// The folder below which the machine's system files (/etc, /proc, /sys) are read: "/" in
// the program; tests point it at fixture trees. Safe to use from any thread.
QString systemRoot();
void setSystemRoot(const QString& root);
// `absolutePath` (such as "/proc/meminfo") below the system root.
QString systemPath(const QString& absolutePath);

#endif  // ZEPH_COMMON_SYSTEM_ROOT_H
