#include "base/sys_info.h"

#include <grp.h>
#include <pwd.h>
#include <sys/sysinfo.h>
#include <sys/utsname.h>
#include <unistd.h>

#include <climits>
#include <cstdio>
#include <optional>
#include <vector>

#include "base/log_msg.h"
#include "base/logger.h"
#include "base/network_interfaces.h"
#include "base/string_printf.h"
#include "base/utf_string_conversions.h"

namespace base {

namespace {

constexpr std::size_t kMacTextBufferSize = 64;
constexpr char kAdministratorsGroup[] = "sudo";
constexpr std::size_t kFallbackEntryBufferSize = 16384;

std::size_t entryBufferSize(int name) {
  const long suggested = ::sysconf(name);
  return suggested > 0 ? static_cast<std::size_t>(suggested) : kFallbackEntryBufferSize;
}

// Calls a reentrant lookup, growing its buffer while the entry does not fit.
template <typename Entry, typename Lookup>
std::optional<Entry> lookUpEntry(int sizeName, std::vector<char>* storage, Lookup lookup) {
  storage->resize(entryBufferSize(sizeName));
  for (;;) {
    Entry entry{};
    Entry* result = nullptr;
    const int error = lookup(&entry, storage->data(), storage->size(), &result);
    if (error == ERANGE && storage->size() < (std::size_t{1} << 24)) {
      storage->resize(storage->size() * 2);
      continue;
    }
    if (error != 0 || result == nullptr) return std::nullopt;
    return entry;
  }
}

std::optional<utsname> unameInfo() {
  utsname info{};
  if (::uname(&info) != 0) return std::nullopt;
  return info;
}

std::string hostNameText() {
  char name[256] = {};
  if (::gethostname(name, sizeof(name) - 1) != 0) return {};
  return name;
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

std::string SysInfo::operatingSystemName() { return "Linux"; }

std::string SysInfo::operatingSystemVersion() {
  int major = 0;
  int minor = 0;
  int patch = 0;
  if (const std::optional<utsname> info = unameInfo()) {
    std::sscanf(info->release, "%d.%d.%d", &major, &minor, &patch);
  }
  return stringPrintf("%d.%d.%d", major, minor, patch);
}

std::string SysInfo::operatingSystemArchitecture() {
  const std::optional<utsname> info = unameInfo();
  if (!info) return {};
  const std::string machine = info->machine;
  if (machine == "i386" || machine == "i486" || machine == "i586" || machine == "i686") {
    return "x86";
  }
  if (machine == "amd64") return "x86_64";
  if (std::string(info->sysname) == "AIX") return "ppc64";
  return machine;
}

std::string SysInfo::operatingSystemDir() { return "/usr"; }

std::uint64_t SysInfo::uptime() {
  struct sysinfo info {};
  if (::sysinfo(&info) != 0 || info.uptime < 0) return 0;
  return static_cast<std::uint64_t>(info.uptime);
}

std::wstring SysInfo::computerName() { return wideFromUtf8(hostNameText()); }

std::string SysInfo::computerDomain() {
  const std::string name = hostNameText();
  const std::size_t dot = name.find('.');
  if (dot == std::string::npos) return {};
  return name.substr(dot + 1);
}

std::string SysInfo::computerWorkgroup() { return {}; }

int SysInfo::processorPackages() { return 1; }

int SysInfo::processorCores() {
  const long count = ::sysconf(_SC_NPROCESSORS_ONLN);
  return count > 0 && count <= INT_MAX ? static_cast<int>(count) : 1;
}

int SysInfo::processorThreads() {
  const long count = ::sysconf(_SC_NPROCESSORS_CONF);
  return count > 0 && count <= INT_MAX ? static_cast<int>(count) : 1;
}

int SysInfo::hostMac(char* buffer) {
  if (buffer == nullptr) {
    return -1;
  }
  buffer[0] = '\0';
  const std::vector<LinkLayerInterface> interfaces = linkLayerInterfaces();
  if (interfaces.empty()) {
    return -1;
  }
  // Where macOS prefers "en0", this host prefers the interface that names the machine.
  const std::optional<LinkLayerInterface> preferred = preferredHardwareInterface(interfaces);
  for (const LinkLayerInterface& interface : interfaces) {
    const HardwareAddress& a = interface.address;
    std::snprintf(buffer, kMacTextBufferSize, "%02X-%02X-%02X-%02X-%02X-%02X", a[0], a[1], a[2],
                  a[3], a[4], a[5]);
    if (preferred && interface.name == preferred->name) {
      break;
    }
  }
  return 0;
}

std::wstring SysInfo::getLoginUserName() {
  std::vector<char> storage;
  const std::optional<passwd> entry = lookUpEntry<passwd>(
      _SC_GETPW_R_SIZE_MAX, &storage, [](passwd* e, char* buffer, std::size_t size, passwd** r) {
        return ::getpwuid_r(::getuid(), e, buffer, size, r);
      });
  if (!entry || entry->pw_name == nullptr) {
    return {};
  }
  return wideFromUtf8(entry->pw_name);
}

int SysInfo::listAdminUsers(std::map<std::wstring, std::wstring>* users) {
  if (users == nullptr) {
    return -1;
  }
  std::vector<char> groupStorage;
  const std::optional<group> admins = lookUpEntry<group>(
      _SC_GETGR_R_SIZE_MAX, &groupStorage, [](group* e, char* buffer, std::size_t size, group** r) {
        return ::getgrnam_r(kAdministratorsGroup, e, buffer, size, r);
      });
  if (!admins) {
    return -1;
  }
  for (char** member = admins->gr_mem; member != nullptr && *member != nullptr; ++member) {
    const std::string name = *member;
    std::wstring fullName;
    std::vector<char> userStorage;
    const std::optional<passwd> entry = lookUpEntry<passwd>(
        _SC_GETPW_R_SIZE_MAX, &userStorage,
        [&name](passwd* e, char* buffer, std::size_t size, passwd** r) {
          return ::getpwnam_r(name.c_str(), e, buffer, size, r);
        });
    if (entry && entry->pw_gecos != nullptr) {
      const std::string comment = entry->pw_gecos;
      fullName = wideFromUtf8(comment.substr(0, comment.find(',')));
    }
    const std::wstring key = wideFromUtf8(name);
    users->emplace(key, fullName.empty() ? key : fullName);
  }
  return 0;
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
