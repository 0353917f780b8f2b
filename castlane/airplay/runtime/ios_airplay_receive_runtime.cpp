#include "airplay/runtime/ios_airplay_receive_runtime.h"

#include <cstring>
#include <utility>

#include "airplay/runtime/airplay_result.h"

namespace zephcc::session::ios_airplay {
namespace {

using namespace zephcastlane::ios_airplay;

// The start record is a binary interface the host fills; fields beyond its size are absent.
constexpr std::size_t kConfigSize = 0;
constexpr std::size_t kConfigServiceName = 8;
constexpr std::size_t kConfigReservedText = 16;
constexpr std::size_t kConfigReservedValue = 24;
constexpr std::size_t kConfigMaxNtpTimeouts = 28;
constexpr std::size_t kConfigAdmissionTimeout = 32;
constexpr std::size_t kConfigCapabilityTimeout = 36;
constexpr std::size_t kConfigEngineLogLevel = 40;
constexpr std::size_t kConfigLog = 48;
constexpr std::size_t kConfigLogUserData = 56;
constexpr std::int32_t kDefaultEngineLogLevel = 6;

// The capability record filled for the host.
constexpr std::size_t kCapabilitySize = 0;
constexpr std::size_t kCapabilityPlatform = 4;
constexpr std::size_t kCapabilityFeatures = 8;
constexpr std::uint32_t kCapabilityRecordSize = 16;
constexpr std::size_t kFeatureCount = 7;

using HostLogFunction = void (*)(zephcc_log_level_e, const char*, void*);

template <typename T>
T ReadConfig(const zephcc_ios_airplay_service_config_t& config, std::size_t offset) {
  const std::uint32_t size = [&] {
    std::uint32_t value;
    std::memcpy(&value, &config, sizeof value);
    return value;
  }();
  T value{};
  if (offset + sizeof(T) > size) return value;
  std::memcpy(&value, reinterpret_cast<const unsigned char*>(&config) + offset, sizeof value);
  return value;
}

}  // namespace

IosAirPlayReceiveRuntime::IosAirPlayReceiveRuntime(std::unique_ptr<ListenerRuntime> listener)
    : listener_(std::move(listener)),
      events_(sessions_, [this](const zephcc_event_t& event) { DeliverEvent(event); }),
      questions_(sessions_, events_, listener_.get()) {
  ConfigureListenerCallbacks();
}

IosAirPlayReceiveRuntime::~IosAirPlayReceiveRuntime() {
  Stop();
  // The listener's handlers point into this object: it goes first.
  listener_.reset();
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
  const char* serviceName = ReadConfig<const char*>(config, kConfigServiceName);
  if (!listener_ || serviceName == nullptr || serviceName[0] == '\0') return kResultInvalidArgument;
  if (kAirPlayPlatformCode == kAirPlayPlatformUnsupported) return kResultUnsupported;

  ListenerConfig listenerConfig;
  listenerConfig.name = serviceName;
  if (const char* reserved = ReadConfig<const char*>(config, kConfigReservedText)) {
    listenerConfig.reservedText = reserved;
  }
  listenerConfig.reservedValue =
      static_cast<std::int32_t>(ReadConfig<std::uint32_t>(config, kConfigReservedValue));
  listenerConfig.maxNtpTimeouts =
      static_cast<std::int32_t>(ReadConfig<std::uint32_t>(config, kConfigMaxNtpTimeouts));
  listenerConfig.admissionTimeoutMs = ReadConfig<std::uint32_t>(config, kConfigAdmissionTimeout);
  const auto level = static_cast<std::int32_t>(ReadConfig<std::uint32_t>(config, kConfigEngineLogLevel));
  listenerConfig.engineLogLevel = level != 0 ? level : kDefaultEngineLogLevel;
  if (const auto hostLog = ReadConfig<HostLogFunction>(config, kConfigLog)) {
    void* userData = ReadConfig<void*>(config, kConfigLogUserData);
    listenerConfig.log = [hostLog, userData](zephcc_log_level_e logLevel, const std::string& text) {
      hostLog(logLevel, text.c_str(), userData);
    };
  }

  questions_.Open(ReadConfig<std::uint32_t>(config, kConfigCapabilityTimeout));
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
  auto* bytes = reinterpret_cast<unsigned char*>(record);
  std::memcpy(bytes + kCapabilitySize, &kCapabilityRecordSize, sizeof kCapabilityRecordSize);
  std::memcpy(bytes + kCapabilityPlatform, &kAirPlayPlatformCode, sizeof kAirPlayPlatformCode);
  std::memset(bytes + kCapabilityFeatures, 0, kCapabilityRecordSize - kCapabilityFeatures);
  if (kAirPlayPlatformCode == 0 || kAirPlayPlatformCode == kAirPlayPlatformUnsupported) {
    return kResultUnsupported;
  }
  std::memset(bytes + kCapabilityFeatures, 1, kFeatureCount);
  return kResultOk;
}

}  // namespace zephcc::session::ios_airplay
