#ifndef CASTLANE_BASE_PEER_CLIENT_CONFIG_H
#define CASTLANE_BASE_PEER_CLIENT_CONFIG_H

#include <array>
#include <cstdint>
#include <string>

namespace base {

// How a client authenticator presents itself to the peer's server. The authenticator sends
// these values in its client information and client request messages.
struct ClientConfig {
  // Index of each of the twelve texts, named by the key the peer receives it under.
  enum Text : std::size_t {
    kSession = 0,           // "session", "guid"
    kConnectCode = 1,       // "connect_code"
    kLocalConnectCode = 2,  // "connectCode", "local_connect_code"
    kText3 = 3,
    kAppVersion = 4,  // "app_ver"
    kText5 = 5,
    kRemark = 6,           // "deviceRemark", "remark"
    kPublicIp = 7,         // "public_ip"
    kPublicIpAddress = 8,  // "public_ip_address"
    kUserId = 9,           // "userId", "user_id"
    kPhoneNumber = 10,     // "phone_number"
    kCastScreenCode = 11,  // "castScreenCode"
    kTextCount = 12,
  };

  std::u16string deviceName;  // "deviceName", "computer_name"
  std::u16string host;
  std::uint16_t port = 0;
  std::uint16_t secondPort = 0;
  std::u16string userName;
  std::u16string password;
  std::int32_t sessionType = 0;  // "session_type"
  std::array<std::string, kTextCount> texts;
  std::uint32_t clientPlatform = 0;  // "clientPlatform"
  std::int32_t networkType = 0;      // "network_type", "networkConnectionType"
  bool firstFlag = false;
  bool secondFlag = false;
  bool isDirectConnect = false;  // "isDirectConnect"
};

}  // namespace base

#endif  // CASTLANE_BASE_PEER_CLIENT_CONFIG_H
