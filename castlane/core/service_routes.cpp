// The AirPlay and DLNA route operations of a service, their event and provider sinks,
// and the wireless send provider tables.

#include <cstring>
#include <utility>

#include "core/library_frame.h"
#include "core/records/event_record.h"
#include "core/records/results.h"
#include "core/service_context.h"

namespace zephcc::core {
namespace {

constexpr const char* kIosAirPlayRequestKey = "ios-airplay-listener";
constexpr const char* kDlnaRequestKey = "dlna-service";

}  // namespace

// ----------------------------------------------------------------------------------------------
// AirPlay
// ----------------------------------------------------------------------------------------------

void ServiceContext::InstallIosAirPlaySinks() {
  ServiceContext* service = this;
  zephcc_service_t* handle = Handle();
  ios_airplay_->SetEventCallback([service, handle](const zephcc_event_t& event) {
    LibraryFrame frame;
    zephcc_event_t copy = event;
    service->StampAndDispatch(handle, copy, false);
    // After the delivery, so the host sees the terminal event before a late answer of its own is
    // refused with 6.
    if (event.session_key != nullptr && IsTerminalState(event.state)) {
      service->FailPendingProviderRequest(event.session_key);
    }
  });
  ios_airplay_->SetProviderRequestCallback(
      [service, handle](uint32_t kind, const std::string& first, const std::string& second,
                        const std::string& payload, uint32_t value,
                        session::ios_airplay::IosAirPlayPublicRuntime::AnswerHandler answer,
                        uint64_t* request_id) {
        LibraryFrame frame;
        return service->RequestProvider(handle, kind, ZEPHCC_ROUTE_IOS_AIRPLAY, first.c_str(),
                                        second.c_str(), payload.c_str(), value, std::move(answer),
                                        request_id, kIosAirPlayRequestKey, nullptr);
      });
}

zephcc_result_e ServiceContext::StartIosAirPlay(const zephcc_ios_airplay_service_config_t& config) {
  if (!IsInitialized() || !ios_airplay_) return SetLastResult(ZEPHCC_RESULT_NOT_INITIALIZED);
  InstallIosAirPlaySinks();
  return SetLastResult(ios_airplay_->Start(config));
}

zephcc_result_e ServiceContext::StopIosAirPlay() {
  if (!ios_airplay_) return SetLastResult(ZEPHCC_RESULT_NOT_INITIALIZED);
  const zephcc_result_e stopped = ios_airplay_->Stop();
  FailPendingProviderRequest(kIosAirPlayRequestKey);
  return SetLastResult(stopped);
}

zephcc_result_e ServiceContext::RestartIosAirPlay(
    const zephcc_ios_airplay_service_config_t& config) {
  const zephcc_result_e stopped = StopIosAirPlay();
  if (stopped != ZEPHCC_RESULT_OK) return stopped;
  return StartIosAirPlay(config);
}

zephcc_result_e ServiceContext::DisconnectIosAirPlayPeer(const std::string& peer) {
  if (!ios_airplay_) return SetLastResult(ZEPHCC_RESULT_NOT_INITIALIZED);
  return SetLastResult(ios_airplay_->DisconnectPeer(peer));
}

zephcc_result_e ServiceContext::ReportIosAirPlayDecoderUnavailable(const std::string& session) {
  if (!ios_airplay_) return SetLastResult(ZEPHCC_RESULT_NOT_INITIALIZED);
  return SetLastResult(ios_airplay_->ReportDecoderUnavailable(session));
}

zephcc_result_e ServiceContext::GetIosAirPlayCapabilities(
    zephcc_ios_airplay_platform_capabilities_t* record) {
  if (!ios_airplay_) return ZEPHCC_RESULT_NOT_INITIALIZED;
  return ios_airplay_->GetPlatformCapabilities(record);
}

// ----------------------------------------------------------------------------------------------
// DLNA
// ----------------------------------------------------------------------------------------------

void ServiceContext::ConfigureDlnaRuntime() {
  ServiceContext* service = this;
  zephcc_service_t* handle = Handle();
  dlna_->SetEventCallback([service, handle](const zephcc_event_t& event) {
    LibraryFrame frame;
    zephcc_event_t copy = event;
    service->StampAndDispatch(handle, copy, false);
    if (event.session_key != nullptr && IsTerminalState(event.state)) {
      service->FailPendingProviderRequest(event.session_key);
    }
  });
  dlna_->SetProviderRequestCallback(
      [service, handle](const std::string& first, const std::string& second,
                        const std::string& payload, uint32_t value,
                        const zephcc_dlna_event_facts_t& facts,
                        session::dlna::DlnaPublicRuntime::AnswerHandler answer,
                        uint64_t* request_id) {
        LibraryFrame frame;
        const zephcc_dlna_event_facts_t facts_copy = facts;
        auto decorate = [facts_copy](zephcc_event_t& event) {
          event.dlna = facts_copy;
          event.dlna.request_id = event.request_id;  // event offset 984
        };
        return service->RequestProvider(handle, ZEPHCC_PROVIDER_REQUEST_DLNA_ADMISSION,
                                        ZEPHCC_ROUTE_DLNA, first.c_str(), second.c_str(),
                                        payload.c_str(), value, std::move(answer), request_id,
                                        kDlnaRequestKey, decorate);
      });
}

zephcc_result_e ServiceContext::StartDlna(const zephcc_dlna_service_config_t& config) {
  if (!IsInitialized() || !dlna_) return SetLastResult(ZEPHCC_RESULT_NOT_INITIALIZED);
  ConfigureDlnaRuntime();
  return SetLastResult(dlna_->Start(config));
}

zephcc_result_e ServiceContext::StopDlna() {
  if (!dlna_) return SetLastResult(ZEPHCC_RESULT_NOT_INITIALIZED);
  return SetLastResult(dlna_->Stop());
}

zephcc_result_e ServiceContext::RestartDlna(const zephcc_dlna_service_config_t& config) {
  if (!IsInitialized() || !dlna_) return SetLastResult(ZEPHCC_RESULT_NOT_INITIALIZED);
  ConfigureDlnaRuntime();
  return SetLastResult(dlna_->Restart(config));
}

zephcc_result_e ServiceContext::StartDlnaSession(const std::string& session) {
  if (!IsInitialized() || !dlna_) return SetLastResult(ZEPHCC_RESULT_NOT_INITIALIZED);
  return SetLastResult(dlna_->StartSession(session));
}

zephcc_result_e ServiceContext::SubmitDlnaPlayerFeedback(
    const zephcc_dlna_player_feedback_t& feedback) {
  if (!IsInitialized() || !dlna_) return SetLastResult(ZEPHCC_RESULT_NOT_INITIALIZED);
  return SetLastResult(dlna_->SubmitPlayerFeedback(feedback));
}

zephcc_result_e ServiceContext::CloseDlnaSession(const std::string& session) {
  if (!IsInitialized() || !dlna_) return SetLastResult(ZEPHCC_RESULT_NOT_INITIALIZED);
  return SetLastResult(dlna_->CloseSession(session));
}

zephcc_result_e ServiceContext::DlnaExternalPolicyDisconnect(
    const zephcc_dlna_external_policy_disconnect_t& policy) {
  if (!IsInitialized() || !dlna_) return SetLastResult(ZEPHCC_RESULT_NOT_INITIALIZED);
  return SetLastResult(dlna_->ExternalPolicyDisconnect(policy));
}

zephcc_result_e ServiceContext::GetDlnaCapabilities(zephcc_dlna_platform_capabilities_t* record) {
  if (!dlna_) return ZEPHCC_RESULT_NOT_INITIALIZED;
  return dlna_->GetPlatformCapabilities(record);
}

// ----------------------------------------------------------------------------------------------
// Wireless send provider tables
// ----------------------------------------------------------------------------------------------

zephcc_result_e ServiceContext::InstallProviderBridge(
    std::unique_ptr<session::wireless_send::WirelessSendOutboundProviderBridge> bridge) {
  const zephcc_result_e result = wireless_send_->SetOutboundProviders(bridge->AsProviderInterfaces());
  if (result == ZEPHCC_RESULT_OK) {
    std::swap(bridge_, bridge);  // the previous bridge goes with `bridge`
  }
  return SetLastResult(result);
}

zephcc_result_e ServiceContext::SetWirelessSendOutboundProviderCallbacks(
    const zephcc_wireless_send_outbound_provider_callbacks_t& table) {
  if (ValidateStructSize(table.size, 48) != ZEPHCC_RESULT_OK) {
    return SetLastResult(ZEPHCC_RESULT_INVALID_ARGUMENT);
  }
  if (!wireless_send_) return SetLastResult(ZEPHCC_RESULT_NOT_INITIALIZED);
  return InstallProviderBridge(
      std::make_unique<session::wireless_send::WirelessSendOutboundProviderBridge>(table));
}

zephcc_result_e ServiceContext::SetWirelessSendProductProviderCallbacks(
    const zephcc_wireless_send_product_provider_callbacks_t& table) {
  if (ValidateStructSize(table.size, 32) != ZEPHCC_RESULT_OK) {
    return SetLastResult(ZEPHCC_RESULT_INVALID_ARGUMENT);
  }
  if (!wireless_send_) return SetLastResult(ZEPHCC_RESULT_NOT_INITIALIZED);
  return InstallProviderBridge(
      std::make_unique<session::wireless_send::WirelessSendOutboundProviderBridge>(table));
}

}  // namespace zephcc::core
