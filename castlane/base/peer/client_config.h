#ifndef CASTLANE_BASE_PEER_CLIENT_CONFIG_H
#define CASTLANE_BASE_PEER_CLIENT_CONFIG_H

#include <cstdint>
#include <string>

namespace base {

// How a client authenticator presents itself to the peer's server. The texts travel in the
// base information ("session", "connectCode", ...) and the connect information ("guid",
// "connect_code", ...) the authenticator sends; the fields marked "carried" are the filling
// code's own and are not sent.
struct ClientConfig {
  ClientConfig() = default;
  ClientConfig(const ClientConfig&) = default;
  ClientConfig& operator=(const ClientConfig&) = default;
  ClientConfig(ClientConfig&&) = default;
  ClientConfig& operator=(ClientConfig&&) = default;
  // Overwrites the password before its memory is freed.
  ~ClientConfig();

  std::u16string deviceName;        // "deviceName", "computer_name"
  std::u16string secondName;        // carried: the peer's host address list
  std::uint16_t number16 = 8050;    // carried: the peer's port
  std::u16string userName;          // SRP user name
  std::u16string password;          // SRP password; never logged
  std::string userNameUtf8;         // carried
  std::string passwordUtf8;         // carried; never logged
  std::int32_t sessionType = 1;     // "session_type", a SessionType bit
  std::string session;              // "session", "guid"
  std::string connectCode;          // "connect_code"
  std::string localConnectCode;     // "connectCode", "local_connect_code"
  std::string text3;                // carried
  std::string appVersion;           // "app_ver"
  std::string text5;                // carried
  std::string remark;               // "deviceRemark", "remark"
  std::string publicIp;             // "public_ip"
  std::string publicIpAddress;      // "public_ip_address"
  std::string userId;               // "userId", "user_id"
  std::string phoneNumber;          // "phone_number"
  std::string castScreenCode;       // "castScreenCode"
  std::int32_t clientPlatform = 0;  // "clientPlatform" (0 sent as 1), "device_type"
  // The client user's SRP record for a server that does not know the user yet: the name and
  // the Base64 salt and verifier of a "4096"-group user.
  std::string userN;
  std::string userS;
  std::string userV;
  std::int32_t number32 = 0;               // carried
  std::int32_t networkConnectionType = 0;  // "networkConnectionType", "network_type"
  bool flagA = false;                      // carried
  bool flagB = true;                       // carried
  bool isDirectConnect = false;            // starts with the base information; "isDirectConnect"
};

}  // namespace base

#endif  // CASTLANE_BASE_PEER_CLIENT_CONFIG_H
