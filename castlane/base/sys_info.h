#ifndef CASTLANE_BASE_SYS_INFO_H
#define CASTLANE_BASE_SYS_INFO_H

#include <filesystem>
#include <string>

#include "base/version.h"

namespace base {

// Queries about the host, read afresh on every call.
class SysInfo {
 public:
  SysInfo() = delete;

  // Not available here: empty, with an ERROR line "NOT IMPLEMENTED".
  static std::string processorName();
  static std::string processorVendor();

  // The running executable as the system reports it (/proc/self/exe); empty when the path
  // does not fit into 1023 bytes.
  static std::filesystem::path getCurProcessPath();

  static std::string hostName();  // always empty
  static std::string guid();      // always empty

  // Writes the MAC address of a network interface as "AA-BB-CC-DD-EE-FF" into `buffer`
  // (at least 64 bytes): the first interface backed by a hardware device, else the last
  // Ethernet-style interface that is not loopback. 0 when one was found, else -1 with
  // an empty text.
  static int hostMac(char* buffer);

  // The name of the process's real user; empty when the user has no entry.
  static std::wstring getLoginUserName();

  // -1, 0 or 1 by the first two components; a version with fewer than two loses, the
  // left one first.
  static int cmpMajorVer(Version left, Version right);
  // -1, 0 or 1 by the third component alone; a version with fewer than three loses, the
  // left one first.
  static int cmpMinorVer(Version left, Version right);
};

}  // namespace base

#endif  // CASTLANE_BASE_SYS_INFO_H
