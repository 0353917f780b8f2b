#ifndef CASTLANE_BASE_SYS_INFO_H
#define CASTLANE_BASE_SYS_INFO_H

#include <cstdint>
#include <filesystem>
#include <map>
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

  // "Linux".
  static std::string operatingSystemName();
  // Major, minor and patch of the kernel release (uname), "%d.%d.%d"; missing numbers are 0.
  static std::string operatingSystemVersion();
  // The uname machine, with i386 to i686 as "x86" and amd64 as "x86_64"; empty when uname fails.
  static std::string operatingSystemArchitecture();
  // "/usr".
  static std::string operatingSystemDir();
  // Seconds since boot (sysinfo); 0 when unavailable.
  static std::uint64_t uptime();
  // The host name; empty when it cannot be read.
  static std::wstring computerName();
  // The host name's text after its first dot; empty without one.
  static std::string computerDomain();
  // Always empty: there is no SMB workgroup setting to read.
  static std::string computerWorkgroup();
  static int processorPackages();  // 1
  static int processorCores();     // online processors, at least 1
  static int processorThreads();   // configured processors, at least 1

  // Writes the MAC address of a network interface as "AA-BB-CC-DD-EE-FF" into `buffer`
  // (at least 64 bytes): that of the interface that names this machine (see
  // preferredHardwareInterface), else that of the last non-loopback interface with a 6-byte
  // address. 0 when one was found, else -1 with an empty text.
  static int hostMac(char* buffer);

  // The name of the process's real user; empty when the user has no entry.
  static std::wstring getLoginUserName();

  // Adds each member of the administrators group ("sudo") with its full name (the password
  // entry's comment up to its first ",", else the user name); entries already in `users`
  // stay. -1 when there is no such group, else 0.
  static int listAdminUsers(std::map<std::wstring, std::wstring>* users);

  // -1, 0 or 1 by the first two components; a version with fewer than two loses, the
  // left one first.
  static int cmpMajorVer(Version left, Version right);
  // -1, 0 or 1 by the third component alone; a version with fewer than three loses, the
  // left one first.
  static int cmpMinorVer(Version left, Version right);
};

}  // namespace base

#endif  // CASTLANE_BASE_SYS_INFO_H
