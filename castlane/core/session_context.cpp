#include "core/session_context.h"

#include <utility>

#include "core/library_frame.h"
#include "core/results.h"

namespace zephcc::core {
namespace {

std::string TextOrEmpty(const char* text) { return text != nullptr ? std::string(text) : std::string(); }

void DeleteSession(void* object) { delete static_cast<SessionContext*>(object); }

}  // namespace

SessionContext::SessionContext(std::shared_ptr<ServiceContext> service,
                               zephcc_service_t* service_handle,
                               const zephcc_session_create_config_t& config)
    : service_(std::move(service)),
      service_handle_(service_handle),
      device_id_(TextOrEmpty(config.device_id)),
      device_key_(TextOrEmpty(config.device_key)),
      route_type_(config.route_type),
      device_family_(config.device_family),
      profile_(config.profile),
      session_key_(TextOrEmpty(config.session_key)),
      android_wired_runtime_(session::android_wired::CreateDefaultAndroidWiredRuntime()),
      ios_wired_runtime_(zephcastlane::ios_wired::CreateDefaultIosWiredRuntime()) {}

SessionContext::~SessionContext() {
  // Part 1.107 destruction, as far as this layer goes: the owned runtimes are stopped with
  // reason 2 (destroy) and freed, the iPhone runtime first. Releasing service_ afterwards may
  // destroy a service that the host released while this session lived.
  if (route_type_ == ZEPHCC_ROUTE_ANDROID_WIRED && android_wired_runtime_) {
    session::android_wired::AndroidWiredStopResult stopped;
    android_wired_runtime_->Stop(2, &stopped);
  }
  if (route_type_ == ZEPHCC_ROUTE_IOS_WIRED && ios_wired_runtime_) {
    ios_wired_runtime_->RequestStop(2);
    ios_wired_runtime_->Stop(2);
  }
  ios_wired_runtime_.reset();
  android_wired_runtime_.reset();
}

void SessionContext::Destroy(SessionContext* session) {
  if (session != nullptr) DisposeWhenUnwound(&DeleteSession, session);
}

uint64_t SessionContext::MinimumStartOptionsSize() const {
  switch (route_type_) {
    case ZEPHCC_ROUTE_ANDROID_WIRED: return 420;
    case ZEPHCC_ROUTE_IOS_WIRED: return 592;
    case ZEPHCC_ROUTE_WIRELESS_SEND:
    case ZEPHCC_ROUTE_WIRELESS_RECEIVE: return 544;
    default: return 256;
  }
}

std::string SessionContext::SessionId() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return session_id_;
}

uint32_t SessionContext::State() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return state_;
}

bool SessionContext::ServiceStarted() const { return service_ && service_->IsInitialized(); }

zephcc_result_e SessionContext::Record(zephcc_result_e result) {
  return service_->SetLastResult(result);
}

bool SessionContext::ServesRoute(uint32_t route_type) {
  switch (route_type) {
    case ZEPHCC_ROUTE_ANDROID_ADB:
    case ZEPHCC_ROUTE_ANDROID_WIRED:
    case ZEPHCC_ROUTE_IOS_WIRED:
    case ZEPHCC_ROUTE_WIRELESS_SEND:
    case ZEPHCC_ROUTE_WIRELESS_RECEIVE: return true;
    default: return false;
  }
}

zephcc_result_e SessionContext::Start(zephcc_service_t*, const zephcc_session_start_options_t&) {
  if (!ServiceStarted()) return ZEPHCC_RESULT_NOT_INITIALIZED;
  // Route types 1, 2, 3, 5 and 6: Part 1.108 (sessions issue); the runtimes answer 3 until then.
  return Record(ZEPHCC_RESULT_UNSUPPORTED);
}

zephcc_result_e SessionContext::Stop(zephcc_service_t*) {
  if (!ServiceStarted()) return ZEPHCC_RESULT_NOT_INITIALIZED;
  return Record(ZEPHCC_RESULT_UNSUPPORTED);  // Part 1.109 (sessions issue)
}

zephcc_result_e SessionContext::Cancel(zephcc_service_t*) {
  if (!ServiceStarted()) return ZEPHCC_RESULT_NOT_INITIALIZED;
  return Record(ZEPHCC_RESULT_UNSUPPORTED);  // Part 1.109 (sessions issue)
}

zephcc_result_e SessionContext::OnAoaDeviceConnected(zephcc_service_t*,
                                                     const zephcc_android_wired_device_t&) {
  if (!ServiceStarted()) return ZEPHCC_RESULT_NOT_INITIALIZED;
  if (route_type_ != ZEPHCC_ROUTE_ANDROID_WIRED || !android_wired_runtime_) {
    return Record(ZEPHCC_RESULT_BAD_STATE);
  }
  return Record(ZEPHCC_RESULT_UNSUPPORTED);  // Part 1.109 (sessions issue)
}

zephcc_result_e SessionContext::OnDriverInstallFinished(zephcc_service_t*,
                                                        const zephcc_android_wired_device_t&, bool) {
  if (!ServiceStarted()) return ZEPHCC_RESULT_NOT_INITIALIZED;
  if (route_type_ != ZEPHCC_ROUTE_ANDROID_WIRED || !android_wired_runtime_) {
    return Record(ZEPHCC_RESULT_BAD_STATE);
  }
  return Record(ZEPHCC_RESULT_UNSUPPORTED);  // Part 1.109 (sessions issue)
}

zephcc_result_e SessionContext::SendRawCommand(zephcc_service_t*, const zephcc_raw_command_t&) {
  if (!ServiceStarted()) return ZEPHCC_RESULT_NOT_INITIALIZED;
  return Record(ZEPHCC_RESULT_UNSUPPORTED);  // Part 1.109 (sessions issue)
}

zephcc_result_e SessionContext::SendVideoPacket(zephcc_service_t*, const zephcc_video_packet_t&) {
  if (!ServiceStarted()) return ZEPHCC_RESULT_NOT_INITIALIZED;
  if (route_type_ == ZEPHCC_ROUTE_WIRELESS_SEND && service_->WirelessSendRuntime() == nullptr) {
    return Record(ZEPHCC_RESULT_BAD_STATE);
  }
  return Record(ZEPHCC_RESULT_UNSUPPORTED);
}

zephcc_result_e SessionContext::SendAudioPacket(zephcc_service_t*, const zephcc_audio_packet_t&) {
  if (!ServiceStarted()) return ZEPHCC_RESULT_NOT_INITIALIZED;
  if (route_type_ == ZEPHCC_ROUTE_WIRELESS_SEND && service_->WirelessSendRuntime() == nullptr) {
    return Record(ZEPHCC_RESULT_BAD_STATE);
  }
  return Record(ZEPHCC_RESULT_UNSUPPORTED);
}

zephcc_result_e SessionContext::HandleWirelessSendP2pMessage(
    zephcc_service_t*, const zephcc_wireless_send_p2p_message_t& message) {
  if (!ServiceStarted()) return ZEPHCC_RESULT_NOT_INITIALIZED;
  if (route_type_ != ZEPHCC_ROUTE_WIRELESS_SEND) return Record(ZEPHCC_RESULT_UNSUPPORTED);
  if (service_->WirelessSendRuntime() == nullptr) return Record(ZEPHCC_RESULT_BAD_STATE);
  if (message.message == nullptr || message.message[0] == '\0') {
    return Record(ZEPHCC_RESULT_INVALID_ARGUMENT);
  }
  return Record(ZEPHCC_RESULT_UNSUPPORTED);  // the queued task is Part 1.109 (sessions issue)
}

void SessionContext::ReplaceAndroidWiredRuntime(
    std::unique_ptr<session::android_wired::AndroidWiredSessionRuntime> runtime) {
  auto old = std::move(android_wired_runtime_);
  android_wired_runtime_ = std::move(runtime);
}

void SessionContext::ReplaceIosWiredRuntime(
    std::unique_ptr<zephcastlane::ios_wired::IosWiredPublicRuntime> runtime) {
  auto old = std::move(ios_wired_runtime_);
  ios_wired_runtime_ = std::move(runtime);
}

}  // namespace zephcc::core
