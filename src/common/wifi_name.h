#ifndef ZEPH_COMMON_WIFI_NAME_H
#define ZEPH_COMMON_WIFI_NAME_H

#include <QDBusConnection>

#include <string>

// The name (SSID) of the Wi-Fi network of this computer's primary connection, as UTF-8,
// asked of NetworkManager on the system bus; empty when the primary connection is not a
// Wi-Fi one or NetworkManager does not answer. Writes one line to standard error when the
// system bus cannot be reached.
std::string getCurrentWiFiName();
// The same, asking the NetworkManager service on `bus`.
std::string getCurrentWiFiNameOn(const QDBusConnection& bus);

#endif  // ZEPH_COMMON_WIFI_NAME_H
