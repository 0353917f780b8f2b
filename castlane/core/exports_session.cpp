// The session family of the exported interface: argument checks and results;
// record-size failures are recorded on the owning service.

#include <memory>
#include <new>

#include "core/export_guard.h"
#include "core/library_frame.h"
#include "core/records/results.h"
#include "core/service_context.h"
#include "core/session_context.h"
#include "zephcc/zephcc.h"

using zephcc::core::GuardExport;
using zephcc::core::ServiceContext;
using zephcc::core::SessionContext;
using zephcc::core::ValidateStructSize;

namespace {

constexpr zephcc_result_e kInvalid = ZEPHCC_RESULT_INVALID_ARGUMENT;

bool TooSmall(uint32_t size, uint64_t minimum) {
  return ValidateStructSize(size, minimum) != ZEPHCC_RESULT_OK;
}

// Record-size failure: 1, recorded on the owning service.
zephcc_result_e RefuseRecord(SessionContext* session) {
  ServiceContext* service = session->Service();
  return service != nullptr ? service->SetLastResult(kInvalid) : kInvalid;
}

}  // namespace

extern "C" {

zephcc_result_e zephcc_session_create(zephcc_service_t* service,
                                      const zephcc_session_create_config_t* config,
                                      zephcc_session_t** out) {
  if (out == nullptr) return kInvalid;
  *out = nullptr;
  if (service == nullptr) return kInvalid;
  return GuardExport([&] {
    ServiceContext* context = ServiceContext::FromHandle(service);
    if (config == nullptr || TooSmall(config->size, 56)) return context->SetLastResult(kInvalid);
    if (!context->IsInitialized()) return context->SetLastResult(ZEPHCC_RESULT_NOT_INITIALIZED);
    SessionContext* session = nullptr;
    try {
      session = new (std::nothrow) SessionContext(context->shared_from_this(), service, *config);
    } catch (...) {
      session = nullptr;
    }
    if (session == nullptr) return context->SetLastResult(ZEPHCC_RESULT_INTERNAL_ERROR);
    *out = session->Handle();
    return context->SetLastResult(ZEPHCC_RESULT_OK);
  });
}

zephcc_result_e zephcc_session_start(zephcc_session_t* session,
                                     const zephcc_session_start_options_t* options) {
  if (session == nullptr || options == nullptr) return kInvalid;
  return GuardExport([&] {
    SessionContext* context = SessionContext::FromHandle(session);
    if (TooSmall(options->size, context->MinimumStartOptionsSize())) return RefuseRecord(context);
    return context->Start(nullptr, *options);
  });
}

zephcc_result_e zephcc_session_android_wired_aoa_device_connected(
    zephcc_session_t* session, const zephcc_android_wired_device_t* device) {
  if (session == nullptr || device == nullptr) return kInvalid;
  return GuardExport([&] {
    SessionContext* context = SessionContext::FromHandle(session);
    if (TooSmall(device->size, 56)) return RefuseRecord(context);
    return context->OnAoaDeviceConnected(nullptr, *device);
  });
}

zephcc_result_e zephcc_session_android_wired_driver_install_finished(
    zephcc_session_t* session, const zephcc_android_wired_device_t* device, int32_t succeeded) {
  if (session == nullptr || device == nullptr) return kInvalid;
  return GuardExport([&] {
    SessionContext* context = SessionContext::FromHandle(session);
    if (TooSmall(device->size, 56)) return RefuseRecord(context);
    return context->OnDriverInstallFinished(nullptr, *device, succeeded != 0);
  });
}

zephcc_result_e zephcc_session_stop(zephcc_session_t* session) {
  if (session == nullptr) return kInvalid;
  return GuardExport([&] { return SessionContext::FromHandle(session)->Stop(nullptr); });
}

zephcc_result_e zephcc_session_cancel(zephcc_session_t* session) {
  if (session == nullptr) return kInvalid;
  return GuardExport([&] { return SessionContext::FromHandle(session)->Cancel(nullptr); });
}

zephcc_result_e zephcc_session_send_raw_command(zephcc_session_t* session,
                                                const zephcc_raw_command_t* command) {
  if (session == nullptr || command == nullptr) return kInvalid;
  return GuardExport([&] {
    SessionContext* context = SessionContext::FromHandle(session);
    if (TooSmall(command->size, 48)) return RefuseRecord(context);
    return context->SendRawCommand(nullptr, *command);
  });
}

zephcc_result_e zephcc_session_send_video_packet(zephcc_session_t* session,
                                                 const zephcc_video_packet_t* packet) {
  if (session == nullptr || packet == nullptr) return kInvalid;
  return GuardExport([&] {
    SessionContext* context = SessionContext::FromHandle(session);
    if (TooSmall(packet->size, 112)) return RefuseRecord(context);
    return context->SendVideoPacket(nullptr, *packet);
  });
}

zephcc_result_e zephcc_session_send_audio_packet(zephcc_session_t* session,
                                                 const zephcc_audio_packet_t* packet) {
  if (session == nullptr || packet == nullptr) return kInvalid;
  return GuardExport([&] {
    SessionContext* context = SessionContext::FromHandle(session);
    if (TooSmall(packet->size, 80)) return RefuseRecord(context);
    return context->SendAudioPacket(nullptr, *packet);
  });
}

zephcc_result_e zephcc_session_handle_wireless_send_p2p_message(
    zephcc_session_t* session, const zephcc_wireless_send_p2p_message_t* message) {
  if (session == nullptr || message == nullptr) return kInvalid;
  return GuardExport([&] {
    SessionContext* context = SessionContext::FromHandle(session);
    if (TooSmall(message->size, 32)) return RefuseRecord(context);
    return context->HandleWirelessSendP2pMessage(nullptr, *message);
  });
}

void zephcc_session_destroy(zephcc_session_t* session) {
  if (session == nullptr) return;
  GuardExport([&] {
    SessionContext::Destroy(SessionContext::FromHandle(session));
    return ZEPHCC_RESULT_OK;
  });
}

}  // extern "C"
