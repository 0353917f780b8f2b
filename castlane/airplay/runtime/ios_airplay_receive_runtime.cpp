#include "airplay/runtime/ios_airplay_receive_runtime.h"

#include <cstddef>
#include <cstring>
#include <utility>

#include "airplay/runtime/airplay_result.h"

namespace zephcc::session::ios_airplay {

using namespace zephcastlane::ios_airplay;

namespace {

// The host's start record: the log function and its user data are present only in records
// long enough to hold them.
constexpr std::uint32_t kConfigSizeWithLog = offsetof(zephcc_ios_airplay_service_config_t, log) + sizeof(zephcc_log_fn);
constexpr std::uint32_t kConfigSizeWithLogUserData =
    offsetof(zephcc_ios_airplay_service_config_t, log_user_data) + sizeof(void*);
constexpr std::int32_t kDefaultEngineLogLevel = 6;

constexpr std::uint32_t kCapabilityRecordSize = 16;

}  // namespace

IosAirPlayReceiveRuntime::IosAirPlayReceiveRuntime(std::unique_ptr<ListenerRuntime> listener)
    : listener_(std::move(listener)),
      events_(sessions_, [this](const zephcc_event_t& event) { DeliverEvent(event); }),
      questions_(sessions_, events_, listener_) {
  ConfigureListenerCallbacks();
}

IosAirPlayReceiveRuntime::~IosAirPlayReceiveRuntime() {
  Stop();
  // The listener's handlers point into this object, and a late admission answer may keep the
  // listener alive a little longer.
  DetachListenerCallbacks();
  listener_.reset();
}

void IosAirPlayReceiveRuntime::DetachListenerCallbacks() {
  if (!listener_) return;
  listener_->SetAdmissionRequestHandler({});
  listener_->SetSnapshotHandler({});
  listener_->SetCapabilityHandler({});
  listener_->SetFactsHandler({});
  listener_->SetAudioEventHandler({});
  listener_->SetVideoEventHandler({});
  listener_->SetSessionStoppingHandler({});
  listener_->SetSessionEndedHandler({});
  listener_->SetListenerErrorHandler({});
}

void IosAirPlayReceiveRuntime::ConfigureListenerCallbacks() {
  if (!listener_) return;
  listener_->SetAdmissionRequestHandler(
      [this](const AdmissionRequest& request) { questions_.OnAdmissionRequest(request); });
  listener_->SetSnapshotHandler(
      [this](const SessionConnectionSnapshot& snapshot) { questions_.OnSnapshot(snapshot); });
  listener_->SetCapabilityHandler(
      [this](const CapabilityRequest& request) { return questions_.OnCapabilityRequest(request); });
  listener_->SetFactsHandler(
      [this](const SessionConnectionSnapshot& facts) { events_.OnFacts(facts); });
  listener_->SetAudioEventHandler([this](const AudioEvent& event) { events_.OnAudioEvent(event); });
  listener_->SetVideoEventHandler([this](const VideoEvent& event) { events_.OnVideoEvent(event); });
  listener_->SetSessionStoppingHandler(
      [this](const SessionTerminalEvent& event) { events_.OnSessionStopping(event); });
  listener_->SetSessionEndedHandler(
      [this](const SessionTerminalEvent& event) { events_.OnSessionEnded(event); });
  listener_->SetListenerErrorHandler(
      [this](ListenerError kind, std::int32_t code) { events_.OnListenerError(kind, code); });
}

void IosAirPlayReceiveRuntime::SetEventCallback(EventCallback callback) {
  std::lock_guard lock(mutex_);
  eventSink_ = std::move(callback);
}

void IosAirPlayReceiveRuntime::SetProviderRequestCallback(ProviderRequestCallback callback) {
  questions_.SetProviderSink(std::move(callback));
}

void IosAirPlayReceiveRuntime::DeliverEvent(const zephcc_event_t& event) {
  EventCallback sink;
  {
    std::lock_guard lock(mutex_);
    sink = eventSink_;
  }
  if (!sink) return;
  try {
    sink(event);
  } catch (...) {
    // The host's trouble must not end the sender's stream or reach a core thread.
  }
}

zephcc_result_e IosAirPlayReceiveRuntime::Start(const zephcc_ios_airplay_service_config_t& config) {
  if (!listener_ || config.service_name == nullptr || config.service_name[0] == '\0') {
    return kResultInvalidArgument;
  }
  if (kAirPlayPlatformCode == kAirPlayPlatformUnsupported) return kResultUnsupported;

  ListenerConfig listenerConfig;
  listenerConfig.name = config.service_name;
  if (config.reserved_text != nullptr) listenerConfig.reservedText = config.reserved_text;
  listenerConfig.reservedValue = static_cast<std::int32_t>(config.reserved_value);
  listenerConfig.maxNtpTimeouts = static_cast<std::int32_t>(config.max_ntp_timeouts);
  listenerConfig.admissionTimeoutMs = config.admission_timeout_ms;
  listenerConfig.engineLogLevel = config.engine_log_level != 0
                                      ? static_cast<std::int32_t>(config.engine_log_level)
                                      : kDefaultEngineLogLevel;
  const zephcc_log_fn hostLog = config.size >= kConfigSizeWithLog ? config.log : nullptr;
  if (hostLog != nullptr) {
    void* userData = config.size >= kConfigSizeWithLogUserData ? config.log_user_data : nullptr;
    listenerConfig.log = [hostLog, userData](zephcc_log_level_e level, const std::string& text) {
      hostLog(level, text.c_str(), userData);
    };
  }

  questions_.Open(config.capability_timeout_ms);
  const zephcc_result_e result = listener_->Start(listenerConfig);
  if (result == kResultOk) events_.DeliverListenerReady();
  return result;
}

zephcc_result_e IosAirPlayReceiveRuntime::Stop() {
  questions_.Close();
  const zephcc_result_e result = listener_ ? listener_->Stop() : kResultOk;
  sessions_.Clear();
  return result;
}

zephcc_result_e IosAirPlayReceiveRuntime::DisconnectPeer(const std::string& peer) {
  if (peer.empty() || !listener_) return kResultInvalidArgument;
  const std::string deviceId = sessions_.ResolvePeer(peer);
  if (deviceId.empty()) return kResultNotFound;
  return listener_->DisconnectPeer(deviceId);
}

zephcc_result_e IosAirPlayReceiveRuntime::ReportDecoderUnavailable(const std::string& peer) {
  if (peer.empty() || !listener_) return kResultInvalidArgument;
  const std::string deviceId = sessions_.ResolvePeer(peer);
  if (deviceId.empty()) return kResultNotFound;
  return listener_->ReportDecoderUnavailable(deviceId);
}

zephcc_result_e IosAirPlayReceiveRuntime::GetPlatformCapabilities(
    zephcc_ios_airplay_platform_capabilities_t* record) {
  if (record == nullptr) return kResultInvalidArgument;
  record->size = kCapabilityRecordSize;
  record->platform = kAirPlayPlatformCode;
  std::memset(record->features, 0, sizeof record->features);
  record->reserved = 0;
  if (kAirPlayPlatformCode == 0 || kAirPlayPlatformCode == kAirPlayPlatformUnsupported) {
    return kResultUnsupported;
  }
  std::memset(record->features, 1, sizeof record->features);
  return kResultOk;
}

}  // namespace zephcc::session::ios_airplay
