// The parts of the device record that read this computer.
#include <QGuiApplication>
#include <QLocale>
#include <QScreen>

#include "common/local_addresses.h"
#include "common/utils.h"
#include "config/settings.h"
#include "device/remote_device.h"
#include "main/client_version.h"

namespace {
}  // namespace

bool CRemoteDevice::createNativaDevInfo() {
  macAddress = getLocalMacAddress();
  deviceName = QString::fromStdWString(Utils::computerName());
  platform = 2;
  connectionCode = Settings::instance()->getQRCode();
  privateIp = getLocalHostAddress();
  version = QString::fromLatin1(kClientVersion);
  protocolVersion = QStringLiteral("%1.%2.%3").arg(2).arg(5).arg(2);
  systemVersion = Utils::getSysVer();
  is64Bit = 1;
  cpuInfo = QString::fromStdString(Utils::GetCPUInfo());
  memoryInfo = QString::fromStdString(Utils::GetMemoryInfo());
  const QScreen* screen = qobject_cast<QGuiApplication*>(QCoreApplication::instance())
                              ? QGuiApplication::primaryScreen()
                              : nullptr;
  screenInfo = screen ? QStringLiteral("%1x%2").arg(screen->size().width()).arg(screen->size().height())
                      : QStringLiteral("0x0");
  const QLocale locale = QLocale::system();
  countryName = QLocale::territoryToString(locale.territory());
  countryId = static_cast<int>(locale.territory());
  languageName = QLocale::languageToString(locale.language());
  languageId = static_cast<int>(locale.language());
  nativeCountryName = locale.nativeTerritoryName();
  nativeLanguageName = locale.nativeLanguageName();
  return true;
}
