#include "base/peer/local_host_facts.h"

#include "base/sys_info.h"
#include "base/utf_string_conversions.h"

namespace base {

proto::Version LocalHostFacts::protocolVersion() {
  proto::Version version;
  version.set_major(kVersionMajor);
  version.set_minor(kVersionMinor);
  version.set_patch(kVersionPatch);
  return version;
}

std::string LocalHostFacts::computerNameUtf8() { return utf8FromWide(SysInfo::computerName()); }

std::string LocalHostFacts::operatingSystemName() { return SysInfo::operatingSystemName(); }

std::uint32_t LocalHostFacts::processorThreads() {
  return static_cast<std::uint32_t>(SysInfo::processorThreads());
}

}  // namespace base
