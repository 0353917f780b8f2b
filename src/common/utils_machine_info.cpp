#include <QFile>
#include <QGuiApplication>
#include <QScreen>
#include <QStorageInfo>
#include <QSysInfo>

#include "common/machine_identifier.h"
#include "common/system_root.h"
#include "common/utils.h"

QString Utils::getZephToolsGUID() {
  QFile file(systemPath(QStringLiteral("/etc/machine-id")));
  if (!file.open(QIODevice::ReadOnly)) return {};
  return machineIdentifierFor(file.read(64));
}

QString Utils::regetZephToolsGUID() { return {}; }

QString Utils::getMachineName(const QString& name, const QString& prefix) {
  if (!name.isEmpty()) return name;
  return QStringLiteral("%1-%2").arg(prefix, QSysInfo::machineHostName());
}

std::wstring Utils::computerName() { return QSysInfo::machineHostName().toStdWString(); }

QString Utils::getOSVersion() { return QSysInfo::prettyProductName(); }

QString Utils::getSysVer() { return getOSVersion(); }

std::vector<std::wstring> Utils::GetNetWorkInfo() { return {}; }

std::int64_t Utils::getAvailableMemorySize() { return 0; }

bool Utils::isWindowsServer() { return false; }

bool Utils::isWindows64Bit() { return true; }

bool Utils::ZephToolsIsInstalled() { return false; }

int Utils::majorMinorBuildToVersion(int major, int minor, int build) {
  if (major == 5) {
    if (minor == 1) return 1;
    return minor >= 2 ? 2 : 0;
  }
  if (major == 6) return (minor >= 0 && minor <= 2) ? minor + 3 : 6;
  if (major == 10) {
    // The first build of each release that gets the next code.
    static constexpr int kReleaseBuilds[] = {10586, 14393, 15063, 16299, 17134, 22000, 22621,
                                             22631};
    int code = 7;
    for (int releaseBuild : kReleaseBuilds) {
      if (build < releaseBuild) return code;
      ++code;
    }
    return code;
  }
  if ((major >= 7 && major <= 9) || major > 11) return 16;
  return 0;
}

int Utils::GetDisplayMonitorNum() { return static_cast<int>(QGuiApplication::screens().size()); }

int Utils::screenIndexForRect(const QList<QRect>& screens, const QRect& rect) {
  int best = -1;
  qint64 bestArea = 0;
  for (int i = 0; i < screens.size(); ++i) {
    const QRect shared = screens[i].intersected(rect);
    const qint64 area = shared.isEmpty() ? 0 : qint64(shared.width()) * shared.height();
    if (area > bestArea) {
      bestArea = area;
      best = i;
    }
  }
  return best;
}

QScreen* Utils::GetScreenForRect(const QRect& rect) {
  const QList<QScreen*> screens = QGuiApplication::screens();
  QList<QRect> geometries;
  for (const QScreen* screen : screens) geometries.append(screen->geometry());
  const int index = screenIndexForRect(geometries, rect);
  return index < 0 ? QGuiApplication::primaryScreen() : screens[index];
}

std::int64_t Utils::getDiskFreeSpace(const QString& path) {
  const QStorageInfo volume(path);
  if (!volume.isValid() || !volume.isReady()) return 0;
  return volume.bytesAvailable();
}
