#include "camera_extension/loopback_state.h"

#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QSysInfo>

namespace camera_extension {
namespace {

const QString kModule = QStringLiteral("v4l2loopback");

bool moduleLoaded(const LoopbackPaths &paths) {
  return QFileInfo(paths.sysfsRoot + QStringLiteral("/module/") + kModule).isDir();
}

// v4l2loopback's devices are virtual video4linux devices; real cameras hang off a bus.
bool loopbackDevicePresent(const LoopbackPaths &paths) {
  const QDir devices(paths.sysfsRoot + QStringLiteral("/devices/virtual/video4linux"));
  return !devices.entryList({QStringLiteral("video*")}, QDir::Dirs | QDir::NoDotAndDotDot)
              .isEmpty();
}

bool moduleInstalled(const LoopbackPaths &paths) {
  const QString release =
      paths.kernelRelease.isEmpty() ? QSysInfo::kernelVersion() : paths.kernelRelease;
  // Packaged (kernel/...) and DKMS-built (updates/dkms/...) modules, compressed or not.
  QDirIterator files(paths.modulesRoot + QLatin1Char('/') + release,
                     {kModule + QStringLiteral(".ko*")}, QDir::Files,
                     QDirIterator::Subdirectories);
  return files.hasNext();
}

}  // namespace

ExtensionState readLoopbackState(const LoopbackPaths &paths) {
  if (moduleLoaded(paths) && loopbackDevicePresent(paths)) return StateEnabled;
  if (moduleInstalled(paths)) return StateInstalled;
  return StateUnsupported;
}

}  // namespace camera_extension
