#ifndef CASTLANE_SESSION_WIRELESS_SEND_WIRELESS_SEND_PROVIDERS_H
#define CASTLANE_SESSION_WIRELESS_SEND_WIRELESS_SEND_PROVIDERS_H

#include <string>

#include "zephcc/zephcc.h"

// What the desktop session dial needs of the host: one-time login credentials and a way to send a
// message over the host's MQTT connection.
namespace zephcc::session::wireless_send {

// The credentials a host provider fills, as texts.
struct DesktopSessionDialCredentials {
  std::string userName;
  std::string password;
  std::string userN;  // SRP user name
  std::string userS;  // SRP salt, Base64
  std::string userV;  // SRP verifier, Base64
};

class IDesktopSessionDialCredentialProvider {
 public:
  virtual ~IDesktopSessionDialCredentialProvider() = default;
  virtual zephcc_result_e CreateCredentials(DesktopSessionDialCredentials* out) = 0;
};

class IDesktopSessionDialMqttSender {
 public:
  virtual ~IDesktopSessionDialMqttSender() = default;
  virtual zephcc_result_e SendMqttMessage(const std::string& target,
                                          const std::string& payload) = 0;
};

// Dial providers the library makes itself; declared by their issue.
class IDesktopSessionDialProvider;
class IWirelessSendRelayServerProvider;

// Four interface pointers, not owned; each may be null. The host's table fills the first two.
struct WirelessSendProviderSet {
  IDesktopSessionDialCredentialProvider* credentialProvider = nullptr;
  IDesktopSessionDialMqttSender* mqttSender = nullptr;
  IDesktopSessionDialProvider* desktopDialProvider = nullptr;
  IWirelessSendRelayServerProvider* relayServerProvider = nullptr;
};

// Wraps a host's outbound or product provider table. Owns nothing the host gave it;
// each operation calls the host on the calling thread.
class WirelessSendOutboundProviderBridge final : public IDesktopSessionDialCredentialProvider,
                                                 public IDesktopSessionDialMqttSender {
 public:
  // The table sizes (48 and 32) are checked by the service before a bridge is built.
  explicit WirelessSendOutboundProviderBridge(
      const zephcc_wireless_send_outbound_provider_callbacks_t& table);
  explicit WirelessSendOutboundProviderBridge(
      const zephcc_wireless_send_product_provider_callbacks_t& table);

  // 1 for a null out or a missing host function; the host's non-zero result unchanged (out left
  // as it was); otherwise the five texts (null as empty) and 0.
  zephcc_result_e CreateCredentials(DesktopSessionDialCredentials* out) override;
  // 1 for a missing host function; otherwise the host's result.
  zephcc_result_e SendMqttMessage(const std::string& target, const std::string& payload) override;

  // Credential provider and MQTT sender = this bridge; the other two null.
  WirelessSendProviderSet AsProviderInterfaces();

 private:
  void* user_data_;
  zephcc_wireless_send_get_credentials_fn create_credentials_;
  zephcc_wireless_send_send_mqtt_fn send_mqtt_message_;
};

}  // namespace zephcc::session::wireless_send

#endif  // CASTLANE_SESSION_WIRELESS_SEND_WIRELESS_SEND_PROVIDERS_H
