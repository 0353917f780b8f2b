// The service family of the exported interface: the argument checks in order, with
// the result each failure gives and whether it is recorded; the work is ServiceContext's.

#include <cstddef>
#include <cstring>
#include <string>

#include "core/export_guard.h"
#include "core/library_frame.h"
#include "core/records/results.h"
#include "core/service_context.h"
#include "zephcc/zephcc.h"

using zephcc::core::GuardExport;
using zephcc::core::ServiceContext;
using zephcc::core::ValidateStructSize;

namespace {

constexpr zephcc_result_e kInvalid = ZEPHCC_RESULT_INVALID_ARGUMENT;

bool TooSmall(uint32_t size, uint64_t minimum) {
  return ValidateStructSize(size, minimum) != ZEPHCC_RESULT_OK;
}

bool EmptyText(const char* text) { return text == nullptr || text[0] == '\0'; }

// The 64-byte internal copy of the host's AirPlay config: the fields from the service name to the
// engine log level always, the log function only when the caller's size covers it (56 or more),
// its user data only at 64 or more.
static_assert(offsetof(zephcc_ios_airplay_service_config_t, log) + sizeof(zephcc_log_fn) == 56);
static_assert(offsetof(zephcc_ios_airplay_service_config_t, log_user_data) + sizeof(void*) == 64);
zephcc_ios_airplay_service_config_t CopyIosAirPlayConfig(
    const zephcc_ios_airplay_service_config_t& config) {
  zephcc_ios_airplay_service_config_t copy;
  std::memset(&copy, 0, sizeof(copy));
  copy.size = sizeof(copy);
  copy.service_name = config.service_name;
  copy.reserved_text = config.reserved_text;
  copy.reserved_value = config.reserved_value;
  copy.max_ntp_timeouts = config.max_ntp_timeouts;
  copy.admission_timeout_ms = config.admission_timeout_ms;
  copy.capability_timeout_ms = config.capability_timeout_ms;
  copy.engine_log_level = config.engine_log_level;
  if (config.size >= 56) copy.log = config.log;
  if (config.size >= 64) copy.log_user_data = config.log_user_data;
  return copy;
}

// The 40-byte internal copy of the host's RTMP config; absent fields zero.
zephcc_rtmp_service_config_t CopyRtmpConfig(const zephcc_rtmp_service_config_t& config) {
  zephcc_rtmp_service_config_t copy;
  std::memset(&copy, 0, sizeof(copy));
  copy.size = sizeof(copy);
  copy.max_sessions = config.max_sessions;
  copy.close_timeout_ms = config.close_timeout_ms;
  if (config.size >= 20) copy.mode = config.mode;
  if (config.size >= 32) copy.log = config.log;
  if (config.size >= 40) copy.log_user_data = config.log_user_data;
  return copy;
}

// Shared checks of RTMP start and restart; 0 with *copy filled when the config may be used.
zephcc_result_e CheckRtmpConfig(ServiceContext* service, const zephcc_rtmp_service_config_t* config,
                                zephcc_rtmp_service_config_t* copy) {
  if (config == nullptr || TooSmall(config->size, 12)) return service->SetLastResult(kInvalid);
  *copy = CopyRtmpConfig(*config);
  if (config->size >= 20 && copy->mode >= 2) return service->SetLastResult(kInvalid);
  return ZEPHCC_RESULT_OK;
}

}  // namespace

extern "C" {

zephcc_result_e zephcc_service_create(const zephcc_service_config_t* config,
                                      zephcc_service_t** out) {
  if (out == nullptr) return kInvalid;
  *out = nullptr;
  if (config == nullptr || TooSmall(config->size, 24)) return kInvalid;
  return GuardExport([&] {
    ServiceContext* service = nullptr;
    const zephcc_result_e created = ServiceContext::Create(*config, &service);
    if (created == ZEPHCC_RESULT_OK) *out = service->Handle();
    return created;
  });
}

zephcc_result_e zephcc_service_start(zephcc_service_t* service) {
  if (service == nullptr) return kInvalid;
  return GuardExport([&] { return ServiceContext::FromHandle(service)->Start(); });
}

zephcc_result_e zephcc_service_stop(zephcc_service_t* service) {
  if (service == nullptr) return kInvalid;
  return GuardExport([&] { return ServiceContext::FromHandle(service)->Stop(); });
}

void zephcc_service_release(zephcc_service_t* service) {
  if (service == nullptr) return;
  GuardExport([&] {
    ServiceContext::FromHandle(service)->Release();
    return ZEPHCC_RESULT_OK;
  });
}

zephcc_result_e zephcc_service_set_callbacks(zephcc_service_t* service,
                                             const zephcc_service_callbacks_t* callbacks) {
  if (service == nullptr || callbacks == nullptr) return kInvalid;
  return GuardExport([&] {
    ServiceContext* context = ServiceContext::FromHandle(service);
    if (TooSmall(callbacks->size, 24)) return context->SetLastResult(kInvalid);
    return context->SetCallbacks(*callbacks);
  });
}

zephcc_result_e zephcc_service_clear_callbacks(zephcc_service_t* service) {
  if (service == nullptr) return kInvalid;
  return GuardExport([&] { return ServiceContext::FromHandle(service)->ClearCallbacks(); });
}

zephcc_result_e zephcc_service_get_last_result(zephcc_service_t* service) {
  if (service == nullptr) return kInvalid;
  return ServiceContext::FromHandle(service)->LastResult();
}

zephcc_result_e zephcc_service_get_last_error(zephcc_service_t* service, zephcc_error_info_t* out) {
  if (service == nullptr) return kInvalid;
  ServiceContext* context = ServiceContext::FromHandle(service);
  if (out == nullptr || TooSmall(out->size, 48)) return context->SetLastResult(kInvalid);
  context->ReadLastError(out);
  return ZEPHCC_RESULT_OK;
}

zephcc_result_e zephcc_service_submit_provider_result(zephcc_service_t* service,
                                                      const zephcc_provider_result_t* result) {
  if (service == nullptr || result == nullptr) return kInvalid;
  return GuardExport([&] {
    ServiceContext* context = ServiceContext::FromHandle(service);
    if (TooSmall(result->size, 32) || result->request_id == 0 || result->request_kind == 0) {
      return context->SetLastResult(kInvalid);
    }
    return context->SubmitProviderResult(*result);
  });
}

zephcc_result_e zephcc_service_set_wireless_send_outbound_provider_callbacks(
    zephcc_service_t* service, const zephcc_wireless_send_outbound_provider_callbacks_t* table) {
  if (service == nullptr || table == nullptr) return kInvalid;
  return GuardExport([&] {
    return ServiceContext::FromHandle(service)->SetWirelessSendOutboundProviderCallbacks(*table);
  });
}

zephcc_result_e zephcc_service_set_wireless_send_product_provider_callbacks(
    zephcc_service_t* service, const zephcc_wireless_send_product_provider_callbacks_t* table) {
  if (service == nullptr || table == nullptr) return kInvalid;
  return GuardExport([&] {
    return ServiceContext::FromHandle(service)->SetWirelessSendProductProviderCallbacks(*table);
  });
}

// --- AirPlay -----------------------------------------------------------------------------------

zephcc_result_e zephcc_service_ios_airplay_start(zephcc_service_t* service,
                                                 const zephcc_ios_airplay_service_config_t* config) {
  if (service == nullptr || config == nullptr) return kInvalid;
  return GuardExport([&] {
    ServiceContext* context = ServiceContext::FromHandle(service);
    if (TooSmall(config->size, 44)) return context->SetLastResult(kInvalid);
    return context->StartIosAirPlay(CopyIosAirPlayConfig(*config));
  });
}

zephcc_result_e zephcc_service_ios_airplay_stop(zephcc_service_t* service) {
  if (service == nullptr) return kInvalid;
  return GuardExport([&] { return ServiceContext::FromHandle(service)->StopIosAirPlay(); });
}

zephcc_result_e zephcc_service_ios_airplay_restart(
    zephcc_service_t* service, const zephcc_ios_airplay_service_config_t* config) {
  if (service == nullptr || config == nullptr) return kInvalid;
  return GuardExport([&] {
    ServiceContext* context = ServiceContext::FromHandle(service);
    if (TooSmall(config->size, 44)) return context->SetLastResult(kInvalid);
    return context->RestartIosAirPlay(CopyIosAirPlayConfig(*config));
  });
}

zephcc_result_e zephcc_service_ios_airplay_disconnect_peer(zephcc_service_t* service,
                                                           const char* peer) {
  if (service == nullptr || EmptyText(peer)) return kInvalid;
  return GuardExport([&] {
    return ServiceContext::FromHandle(service)->DisconnectIosAirPlayPeer(std::string(peer));
  });
}

zephcc_result_e zephcc_service_ios_airplay_report_decoder_unavailable(zephcc_service_t* service,
                                                                      const char* session) {
  if (service == nullptr || EmptyText(session)) return kInvalid;
  return GuardExport([&] {
    return ServiceContext::FromHandle(service)->ReportIosAirPlayDecoderUnavailable(
        std::string(session));
  });
}

zephcc_result_e zephcc_service_ios_airplay_get_platform_capabilities(
    zephcc_service_t* service, zephcc_ios_airplay_platform_capabilities_t* capabilities) {
  if (service == nullptr || capabilities == nullptr) return kInvalid;
  return GuardExport([&] {
    ServiceContext* context = ServiceContext::FromHandle(service);
    if (TooSmall(capabilities->size, 16)) return context->SetLastResult(kInvalid);
    return context->SetLastResult(context->GetIosAirPlayCapabilities(capabilities));
  });
}

// --- DLNA --------------------------------------------------------------------------------------

zephcc_result_e zephcc_service_dlna_get_platform_capabilities(
    zephcc_service_t* service, zephcc_dlna_platform_capabilities_t* capabilities) {
  if (service == nullptr || capabilities == nullptr || TooSmall(capabilities->size, 12)) {
    return kInvalid;
  }
  return GuardExport(
      [&] { return ServiceContext::FromHandle(service)->GetDlnaCapabilities(capabilities); });
}

zephcc_result_e zephcc_service_dlna_start(zephcc_service_t* service,
                                          const zephcc_dlna_service_config_t* config) {
  if (service == nullptr || config == nullptr || TooSmall(config->size, 24) ||
      config->service_name == nullptr) {
    return kInvalid;
  }
  return GuardExport([&] { return ServiceContext::FromHandle(service)->StartDlna(*config); });
}

zephcc_result_e zephcc_service_dlna_stop(zephcc_service_t* service) {
  if (service == nullptr) return kInvalid;
  return GuardExport([&] { return ServiceContext::FromHandle(service)->StopDlna(); });
}

zephcc_result_e zephcc_service_dlna_restart(zephcc_service_t* service,
                                            const zephcc_dlna_service_config_t* config) {
  if (service == nullptr || config == nullptr || TooSmall(config->size, 24) ||
      config->service_name == nullptr) {
    return kInvalid;
  }
  return GuardExport([&] { return ServiceContext::FromHandle(service)->RestartDlna(*config); });
}

zephcc_result_e zephcc_service_dlna_start_session(zephcc_service_t* service, const char* session) {
  if (service == nullptr || EmptyText(session)) return kInvalid;
  return GuardExport(
      [&] { return ServiceContext::FromHandle(service)->StartDlnaSession(std::string(session)); });
}

zephcc_result_e zephcc_service_dlna_submit_player_feedback(
    zephcc_service_t* service, const zephcc_dlna_player_feedback_t* feedback) {
  if (service == nullptr || feedback == nullptr || TooSmall(feedback->size, 64) ||
      feedback->session_id == nullptr) {
    return kInvalid;
  }
  return GuardExport(
      [&] { return ServiceContext::FromHandle(service)->SubmitDlnaPlayerFeedback(*feedback); });
}

zephcc_result_e zephcc_service_dlna_close_session(zephcc_service_t* service, const char* session) {
  if (service == nullptr || EmptyText(session)) return kInvalid;
  return GuardExport(
      [&] { return ServiceContext::FromHandle(service)->CloseDlnaSession(std::string(session)); });
}

zephcc_result_e zephcc_service_dlna_external_policy_disconnect(
    zephcc_service_t* service, const zephcc_dlna_external_policy_disconnect_t* policy) {
  if (service == nullptr || policy == nullptr || TooSmall(policy->size, 40) ||
      policy->session_id == nullptr) {
    return kInvalid;
  }
  return GuardExport(
      [&] { return ServiceContext::FromHandle(service)->DlnaExternalPolicyDisconnect(*policy); });
}

// --- RTMP --------------------------------------------------------------------------------------

zephcc_result_e zephcc_service_rtmp_get_platform_capabilities(
    zephcc_service_t* service, zephcc_rtmp_platform_capabilities_t* capabilities) {
  if (service == nullptr) return kInvalid;
  return GuardExport([&] {
    ServiceContext* context = ServiceContext::FromHandle(service);
    if (capabilities == nullptr || TooSmall(capabilities->size, 14)) {
      return context->SetLastResult(kInvalid);
    }
    return context->SetLastResult(context->GetRtmpCapabilities(capabilities));
  });
}

zephcc_result_e zephcc_service_rtmp_start(zephcc_service_t* service,
                                          const zephcc_rtmp_service_config_t* config) {
  if (service == nullptr) return kInvalid;
  return GuardExport([&] {
    ServiceContext* context = ServiceContext::FromHandle(service);
    zephcc_rtmp_service_config_t copy;
    const zephcc_result_e checked = CheckRtmpConfig(context, config, &copy);
    if (checked != ZEPHCC_RESULT_OK) return checked;
    return context->StartRtmp(copy);
  });
}

zephcc_result_e zephcc_service_rtmp_stop(zephcc_service_t* service) {
  if (service == nullptr) return kInvalid;
  return GuardExport([&] { return ServiceContext::FromHandle(service)->StopRtmp(); });
}

zephcc_result_e zephcc_service_rtmp_restart(zephcc_service_t* service,
                                            const zephcc_rtmp_service_config_t* config) {
  if (service == nullptr) return kInvalid;
  return GuardExport([&] {
    ServiceContext* context = ServiceContext::FromHandle(service);
    zephcc_rtmp_service_config_t copy;
    const zephcc_result_e checked = CheckRtmpConfig(context, config, &copy);
    if (checked != ZEPHCC_RESULT_OK) return checked;
    return context->RestartRtmp(copy);
  });
}

zephcc_result_e zephcc_service_rtmp_close_session(
    zephcc_service_t* service, const zephcc_rtmp_close_session_request_t* request) {
  if (service == nullptr) return kInvalid;
  return GuardExport([&] {
    ServiceContext* context = ServiceContext::FromHandle(service);
    if (request == nullptr || TooSmall(request->size, 28)) return context->SetLastResult(kInvalid);
    return context->CloseRtmpSession(*request);
  });
}

}  // extern "C"
