#include "common/lumiray_service_controller.h"

#include <QCoreApplication>
#include <QDebug>
#include <QDir>

#include "base/log_msg.h"

namespace {

constexpr char kServiceName[] = "ZephLumirayDeviceService";

bool unsupported() {
  qWarning().noquote() << LumirayServiceController::serviceName()
                       << "control is only supported on Windows.";
  return false;
}

}  // namespace

QString LumirayServiceController::serviceName() { return QString::fromLatin1(kServiceName); }

QString LumirayServiceController::serviceFileName() {
  return serviceName() + QStringLiteral(".exe");
}

QString LumirayServiceController::defaultServicePath() {
  const QString folder = QCoreApplication::instance() != nullptr
                             ? QCoreApplication::applicationDirPath()
                             : QString();
  return QDir::toNativeSeparators(folder + QLatin1Char('/') + serviceFileName());
}

bool LumirayServiceController::install(const QString&) { return unsupported(); }
bool LumirayServiceController::start() { return unsupported(); }
bool LumirayServiceController::stop() { return unsupported(); }
bool LumirayServiceController::uninstall() { return unsupported(); }
bool LumirayServiceController::installAndStartFromApplicationDir() { return unsupported(); }

bool LumirayServiceController::stopAndUninstall() {
  uninstall();
  return false;
}

bool LumirayServiceController::closeDeviceManagementService() {
  LOG(DEBUG) << "closeDeviceManagementService";
  return stop();
}

bool LumirayServiceController::stopDeviceManagementService() {
  LOG(DEBUG) << "stopDeviceManagementService";
  return stop();
}
