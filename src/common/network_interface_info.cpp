#include "common/network_interface_info.h"

QList<NetworkInterfaceInfo> systemNetworkInterfaces() {
  QList<NetworkInterfaceInfo> result;
  for (const QNetworkInterface& interface : QNetworkInterface::allInterfaces()) {
    result.append({interface.name(), interface.humanReadableName(), interface.isValid(),
                   interface.flags(), interface.addressEntries()});
  }
  return result;
}
