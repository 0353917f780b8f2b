#ifndef ZEPH_COMMON_LUMIRAY_SERVICE_CONTROLLER_H
#define ZEPH_COMMON_LUMIRAY_SERVICE_CONTROLLER_H

#include <QString>

// Control of the device-management helper service. The service exists on Windows only: here
// every operation says so in a warning and answers false.
class LumirayServiceController {
 public:
  static QString serviceName();
  static QString serviceFileName();
  static QString defaultServicePath();
  static bool install(const QString& path);
  static bool start();
  static bool stop();
  static bool uninstall();
  static bool installAndStartFromApplicationDir();  // the "start-service" switch
  static bool stopAndUninstall();                   // the "stop-service" switch
  static bool closeDeviceManagementService();
  static bool stopDeviceManagementService();
};

#endif  // ZEPH_COMMON_LUMIRAY_SERVICE_CONTROLLER_H
