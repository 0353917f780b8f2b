#ifndef ZEPH_MAIN_CLIENT_VERSION_H
#define ZEPH_MAIN_CLIENT_VERSION_H

// The program's version: what it reports to the web services, the usage log, crash reports,
// the device records and other devices.
inline constexpr char kClientVersion[] = "6.0.3.17";

#endif  // ZEPH_MAIN_CLIENT_VERSION_H
