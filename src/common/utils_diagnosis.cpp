#include "common/backend_object.h"
#include "common/local_ip_diagnosis.h"
#include "common/system_root.h"
#include "common/utils.h"

int Utils::checkLocalIpConfig() {
  return diagnoseLocalIpConfig(systemNetworkInterfaces(), systemPath(QStringLiteral("/proc/net/arp")),
                               BackendObject::instance()->localAddress());
}

int Utils::checkGatewayConfig() { return -1; }

int Utils::checkFirewallEnabled() { return 0; }

bool Utils::setFirewallEnabled(bool) { return false; }

int Utils::checkAMDService(bool) {
  killUsbmuxd();
  return 0;
}

void Utils::killUsbmuxd() {}

bool Utils::isProcessRunning(const QString&) { return false; }

void Utils::StopAmdService() {}

void Utils::checkUsbmuxd() {}
