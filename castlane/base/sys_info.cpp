#include "base/sys_info.h"

#include <ifaddrs.h>
#include <linux/if_packet.h>
#include <net/if.h>
#include <pwd.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstdio>
#include <memory>
#include <system_error>

#include "base/log_msg.h"
#include "base/logger.h"
#include "base/utf_string_conversions.h"

namespace base {

namespace {

constexpr std::size_t kMacTextBufferSize = 64;
constexpr unsigned char kMacAddressLength = 6;

// Where macOS prefers its built-in "en0", a Linux host prefers an interface backed by a
// hardware device: bridges, veths and tunnels have no device entry.
bool isHardwareInterface(const char* name) {
  std::error_code error;
  return std::filesystem::exists(std::filesystem::path("/sys/class/net") / name / "device",
                                 error);
}

// -1, 0 or 1 for component `index` of both versions, which both have.
int compareComponent(const Version& left, const Version& right, std::size_t index) {
  const std::uint32_t a = left.components()[index];
  const std::uint32_t b = right.components()[index];
  return a < b ? -1 : (a > b ? 1 : 0);
}

}  // namespace

std::string SysInfo::processorName() {
  LOG(ERROR) << "NOT IMPLEMENTED";
  return {};
}

std::string SysInfo::processorVendor() {
  LOG(ERROR) << "NOT IMPLEMENTED";
  return {};
}

std::filesystem::path SysInfo::getCurProcessPath() {
  return std::filesystem::path(getExeFilePath());
}

std::string SysInfo::hostName() {
  return {};
}

std::string SysInfo::guid() {
  return {};
}

int SysInfo::hostMac(char* buffer) {
  if (buffer == nullptr) {
    return -1;
  }
  buffer[0] = '\0';
  ifaddrs* list = nullptr;
  if (::getifaddrs(&list) != 0) {
    return -1;
  }
  const std::unique_ptr<ifaddrs, decltype(&::freeifaddrs)> owner(list, &::freeifaddrs);
  bool found = false;
  for (const ifaddrs* entry = list; entry != nullptr; entry = entry->ifa_next) {
    if (entry->ifa_addr == nullptr || entry->ifa_addr->sa_family != AF_PACKET ||
        (entry->ifa_flags & IFF_LOOPBACK) != 0) {
      continue;
    }
    const auto* link = reinterpret_cast<const sockaddr_ll*>(entry->ifa_addr);
    if (link->sll_halen != kMacAddressLength) {
      continue;
    }
    const unsigned char* a = link->sll_addr;
    std::snprintf(buffer, kMacTextBufferSize, "%02X-%02X-%02X-%02X-%02X-%02X", a[0], a[1], a[2],
                  a[3], a[4], a[5]);
    found = true;
    if (isHardwareInterface(entry->ifa_name)) {
      break;
    }
  }
  return found ? 0 : -1;
}

std::wstring SysInfo::getLoginUserName() {
  const long suggested = ::sysconf(_SC_GETPW_R_SIZE_MAX);
  std::string storage(suggested > 0 ? static_cast<std::size_t>(suggested) : 16384, '\0');
  passwd entry{};
  passwd* result = nullptr;
  if (::getpwuid_r(::getuid(), &entry, storage.data(), storage.size(), &result) != 0 ||
      result == nullptr || result->pw_name == nullptr) {
    return {};
  }
  return wideFromUtf8(result->pw_name);
}

int SysInfo::cmpMajorVer(Version left, Version right) {
  if (left.components().size() < 2) {
    return -1;
  }
  if (right.components().size() < 2) {
    return 1;
  }
  const int major = compareComponent(left, right, 0);
  return major != 0 ? major : compareComponent(left, right, 1);
}

int SysInfo::cmpMinorVer(Version left, Version right) {
  if (left.components().size() < 3) {
    return -1;
  }
  if (right.components().size() < 3) {
    return 1;
  }
  return compareComponent(left, right, 2);
}

}  // namespace base
