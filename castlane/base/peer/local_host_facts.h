#ifndef CASTLANE_BASE_PEER_LOCAL_HOST_FACTS_H
#define CASTLANE_BASE_PEER_LOCAL_HOST_FACTS_H

#include <cstdint>
#include <string>

#include "proto/common.pb.h"

namespace base {

// What both ends of the handshake tell the peer about this machine and this protocol.
struct LocalHostFacts {
  static constexpr std::uint32_t kVersionMajor = 2;
  static constexpr std::uint32_t kVersionMinor = 5;
  static constexpr std::uint32_t kVersionPatch = 2;

  // The protocol version this end speaks, 2.5.2.
  static proto::Version protocolVersion();
  static std::string computerNameUtf8();
  static std::string operatingSystemName();
  static std::uint32_t processorThreads();
};

}  // namespace base

#endif  // CASTLANE_BASE_PEER_LOCAL_HOST_FACTS_H
