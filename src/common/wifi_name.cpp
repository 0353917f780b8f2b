#include "common/wifi_name.h"

#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QDBusVariant>
#include <QStringDecoder>
#include <QVariant>

#include <iostream>
#include <optional>

namespace {

constexpr char kService[] = "org.freedesktop.NetworkManager";
constexpr char kManagerPath[] = "/org/freedesktop/NetworkManager";
constexpr char kManagerInterface[] = "org.freedesktop.NetworkManager";
constexpr char kActiveConnectionInterface[] = "org.freedesktop.NetworkManager.Connection.Active";
constexpr char kAccessPointInterface[] = "org.freedesktop.NetworkManager.AccessPoint";
constexpr char kWirelessType[] = "802-11-wireless";
// NetworkManager answers at once; a hung service must not hold the caller long.
constexpr int kCallTimeoutMs = 2000;

std::optional<QVariant> property(const QDBusConnection& bus, const QString& path,
                                 const char* interface, const char* name) {
  QDBusMessage call = QDBusMessage::createMethodCall(
      QLatin1String(kService), path, QStringLiteral("org.freedesktop.DBus.Properties"),
      QStringLiteral("Get"));
  call << QLatin1String(interface) << QLatin1String(name);
  const QDBusMessage reply = bus.call(call, QDBus::Block, kCallTimeoutMs);
  if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().isEmpty()) {
    return std::nullopt;
  }
  return reply.arguments().first().value<QDBusVariant>().variant();
}

// An object path property; nullopt for a missing one or NetworkManager's "no object" path.
std::optional<QString> objectPath(const QDBusConnection& bus, const QString& path,
                                  const char* interface, const char* name) {
  const auto value = property(bus, path, interface, name);
  if (!value || !value->canConvert<QDBusObjectPath>()) return std::nullopt;
  const QString target = value->value<QDBusObjectPath>().path();
  if (target.isEmpty() || target == QLatin1String("/")) return std::nullopt;
  return target;
}

}  // namespace

std::string getCurrentWiFiNameOn(const QDBusConnection& bus) {
  const auto primary = objectPath(bus, QLatin1String(kManagerPath), kManagerInterface,
                                  "PrimaryConnection");
  if (!primary) return {};
  const auto type = property(bus, *primary, kActiveConnectionInterface, "Type");
  if (!type || type->toString() != QLatin1String(kWirelessType)) return {};
  const auto accessPoint =
      objectPath(bus, *primary, kActiveConnectionInterface, "SpecificObject");
  if (!accessPoint) return {};
  const auto ssid = property(bus, *accessPoint, kAccessPointInterface, "Ssid");
  if (!ssid) return {};
  const QByteArray bytes = ssid->toByteArray();
  // SSIDs are raw bytes; only a name that is valid UTF-8 is handed on.
  QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
  const QString text = decoder.decode(bytes);
  if (decoder.hasError()) return {};
  return text.toStdString();
}

std::string getCurrentWiFiName() {
  const QDBusConnection bus = QDBusConnection::systemBus();
  if (!bus.isConnected()) {
    std::cerr << "Failed to connect to the system bus" << std::endl;
    return {};
  }
  return getCurrentWiFiNameOn(bus);
}
