#ifndef ZEPH_NETWORK_UPDATE_CHANGE_H
#define ZEPH_NETWORK_UPDATE_CHANGE_H

#include <string>

// One change-log entry of an update configuration: the version and its change text.
struct CUpdateChange {
  std::string version;
  std::string text;
};

#endif  // ZEPH_NETWORK_UPDATE_CHANGE_H
