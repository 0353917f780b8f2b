#include "session/wireless_send/wireless_send_providers.h"

namespace zephcc::session::wireless_send {
namespace {

std::string TextOrEmpty(const char* text) { return text != nullptr ? std::string(text) : std::string(); }

}  // namespace

WirelessSendOutboundProviderBridge::WirelessSendOutboundProviderBridge(
    const zephcc_wireless_send_outbound_provider_callbacks_t& table)
    : user_data_(table.user_data),
      create_credentials_(table.get_credentials),
      send_mqtt_message_(table.send_mqtt) {}

WirelessSendOutboundProviderBridge::WirelessSendOutboundProviderBridge(
    const zephcc_wireless_send_product_provider_callbacks_t& table)
    : user_data_(table.user_data),
      create_credentials_(table.get_credentials),
      send_mqtt_message_(table.send_mqtt) {}

zephcc_result_e WirelessSendOutboundProviderBridge::CreateCredentials(
    DesktopSessionDialCredentials* out) {
  if (out == nullptr || create_credentials_ == nullptr) return ZEPHCC_RESULT_INVALID_ARGUMENT;
  zephcc_wireless_send_credentials_t record{};
  record.size = sizeof(record);
  const zephcc_result_e result = create_credentials_(user_data_, &record);
  if (result != ZEPHCC_RESULT_OK) return result;
  out->userName = TextOrEmpty(record.user_name);
  out->password = TextOrEmpty(record.password);
  out->userN = TextOrEmpty(record.srp_user_name);
  out->userS = TextOrEmpty(record.srp_salt_base64);
  out->userV = TextOrEmpty(record.srp_verifier_base64);
  return ZEPHCC_RESULT_OK;
}

zephcc_result_e WirelessSendOutboundProviderBridge::SendMqttMessage(const std::string& target,
                                                                    const std::string& payload) {
  if (send_mqtt_message_ == nullptr) return ZEPHCC_RESULT_INVALID_ARGUMENT;
  zephcc_wireless_send_mqtt_send_request_t request{};
  request.size = sizeof(request);
  request.target = target.c_str();
  request.payload = payload.c_str();
  return send_mqtt_message_(user_data_, &request);
}

WirelessSendProviderSet WirelessSendOutboundProviderBridge::AsProviderInterfaces() {
  WirelessSendProviderSet set;
  set.credentialProvider = this;
  set.mqttSender = this;
  return set;
}

}  // namespace zephcc::session::wireless_send
