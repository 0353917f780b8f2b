#include "dlna/renderer/renderer_device.h"

#include <array>
#include <cstdio>
#include <string_view>

#include "dlna/renderer/media_renderer_services.h"
#include "dlna/upnp/upnp_result.h"

namespace zephcastlane::dlna {
namespace {

constexpr std::int64_t kDayMs = 86'400'000;
constexpr const char* kModelName = "AV Renderer Device";
constexpr const char* kDlnaDocument = "DMR-1.50";

struct RoutedAction {
  std::string_view name;
  std::int32_t type;
};

constexpr std::array<RoutedAction, 13> kRoutedActions = {{
    {"GetCurrentConnectionInfo", kActionGetCurrentConnectionInfo},
    {"Next", kActionNext},
    {"Pause", kActionPause},
    {"Play", kActionPlay},
    {"Previous", kActionPrevious},
    {"Seek", kActionSeek},
    {"Stop", kActionStop},
    {"SetAVTransportURI", kActionSetAVTransportURI},
    {"SetPlayMode", kActionSetPlayMode},
    {"SetVolume", kActionSetVolume},
    {"SetVolumeDB", kActionSetVolumeDB},
    {"GetVolumeDBRange", kActionGetVolumeDBRange},
    {"SetMute", kActionSetMute},
}};

// Queries change nothing; every other routed action changes the sender's session.
bool ChangesState(std::int32_t type) {
  return type != kActionGetCurrentConnectionInfo && type != kActionGetVolumeDBRange;
}

upnp::DeviceDescription Describe(const std::string& uuid, const std::string& friendlyName) {
  upnp::DeviceDescription description;
  description.deviceType = kMediaRendererType;
  description.friendlyName = friendlyName;
  description.uuid = uuid;
  description.modelName = kModelName;
  description.dlnaDoc = kDlnaDocument;
  return description;
}

}  // namespace

std::string FormatTimePosition(std::int64_t milliseconds) {
  std::int64_t rest = milliseconds % kDayMs;
  if (rest < 0) rest += kDayMs;
  std::array<char, 16> text{};
  std::snprintf(text.data(), text.size(), "%02d:%02d:%02d", static_cast<int>(rest / 3'600'000),
                static_cast<int>(rest / 60'000 % 60), static_cast<int>(rest / 1000 % 60));
  return text.data();
}

RendererDevice::ActionDelegate::ActionDelegate(std::string uuid, ActionCallback callback)
    : uuid_(std::move(uuid)), callback_(std::move(callback)) {}

int RendererDevice::ActionDelegate::Handle(std::int32_t type,
                                           const upnp::ActionReference& action) const {
  if (!callback_) return upnp::kUpnpOk;
  RendererAction record;
  record.type = type;
  switch (type) {
    case kActionSetAVTransportURI:
      action->GetArgument("CurrentURI", &record.uri);
      action->GetArgument("CurrentURIMetaData", &record.metadata);
      break;
    case kActionSeek:
      action->GetArgument("Target", &record.target);
      break;
    case kActionSetVolume:
    case kActionSetVolumeDB:
      action->GetArgument("Channel", &record.channel);
      action->GetArgument("DesiredVolume", &record.value);
      break;
    case kActionSetMute:
      action->GetArgument("Channel", &record.channel);
      action->GetArgument("DesiredMute", &record.value);
      break;
    default:
      break;
  }
  return callback_(uuid_, record, action);
}

RendererDevice::RendererDevice(std::string uuid, const std::string& friendlyName,
                               ActionCallback actionCallback, StateCallback stateCallback)
    : upnp::UpnpDevice(Describe(uuid, friendlyName),
                       {&AvTransportService(), &RenderingControlService(),
                        &ConnectionManagerService()}),
      uuid_(std::move(uuid)),
      delegate_(uuid_, std::move(actionCallback)),
      state_callback_(std::move(stateCallback)) {}

RendererDevice::~RendererDevice() = default;

int RendererDevice::DispatchAction(const upnp::ActionReference& action) {
  return upnp::UpnpDevice::DispatchAction(action, upnp::RequestContext{});
}

int RendererDevice::Start(upnp::UpnpEngine& engine) {
  if (IsStarted()) return upnp::kUpnpOk;
  const int result = upnp::UpnpDevice::Start(engine);
  if (result != upnp::kUpnpOk) return result;
  if (state_callback_) state_callback_(uuid_, kRendererAnnounced);
  return upnp::kUpnpOk;
}

int RendererDevice::Stop(upnp::UpnpEngine& engine) {
  return IsStarted() ? upnp::UpnpDevice::Stop(engine) : upnp::kUpnpOk;
}

int RendererDevice::OnAction(const upnp::ActionReference& action,
                             const upnp::RequestContext& context) {
  for (const auto& routed : kRoutedActions) {
    if (routed.name != action->Name()) continue;
    if (ChangesState(routed.type) && IsClaimed()) {
      std::lock_guard<std::mutex> lock(claim_mutex_);
      if (claimant_ != context.remoteAddress) {
        action->SetError(upnp::kUpnpErrorNotAuthorized, "Action not authorized");
        return upnp::kUpnpErrorNotAuthorized;
      }
    }
    if (routed.type == kActionSetAVTransportURI) return OnSetAVTransportUri(action, context);
    return delegate_.Handle(routed.type, action);
  }
  return upnp::UpnpDevice::OnAction(action, context);
}

int RendererDevice::OnSetAVTransportUri(const upnp::ActionReference& action,
                                        const upnp::RequestContext& context) {
  const int result = delegate_.Handle(kActionSetAVTransportURI, action);
  if (result == upnp::kUpnpOk && !claimed_.load()) {
    std::lock_guard<std::mutex> lock(claim_mutex_);
    if (!claimed_.load()) {
      claimant_ = context.remoteAddress;
      claimed_ = true;
    }
  }
  return result;
}

int RendererDevice::SetTransportVariables(
    const std::vector<std::pair<std::string, std::string>>& values) {
  const auto service = FindService(kAvTransportType);
  if (!service) return upnp::kUpnpNotFound;
  int first_failure = upnp::kUpnpOk;
  for (const auto& [name, value] : values) {
    const int result = service->SetStateVariable(name, value);
    if (result != upnp::kUpnpOk && first_failure == upnp::kUpnpOk) first_failure = result;
  }
  return first_failure;
}

int RendererDevice::UpdatePlaybackState(std::int64_t durationMs, std::int64_t positionMs,
                                        std::int32_t playState, const std::string& uri,
                                        const std::string& metadata) {
  const std::string position = FormatTimePosition(positionMs);
  const char* state = playState < 1 ? "STOPPED" : playState == 2 ? "PAUSED_PLAYBACK" : "PLAYING";
  return SetTransportVariables({{"AbsoluteTimePosition", position},
                                {"CurrentTrack", "1"},
                                {"CurrentTrackDuration", FormatTimePosition(durationMs)},
                                {"CurrentTrackMetadata", metadata},
                                {"CurrentTrackURI", uri},
                                {"RelativeTimePosition", position},
                                {"TransportPlaySpeed", "1"},
                                {"TransportState", state},
                                {"TransportStatus", "OK"}});
}

int RendererDevice::UpdateTransportUri(const std::string& uri, const std::string& metadata) {
  return SetTransportVariables(
      {{"AVTransportURI", uri}, {"AVTransportURIMetaData", metadata}, {"TransportState", "TRANSITIONING"}});
}

int RendererDevice::ResetTransport() {
  return SetTransportVariables({{"AVTransportURI", ""},
                                {"AVTransportURIMetaData", ""},
                                {"CurrentTrackMetadata", ""},
                                {"CurrentTrackURI", ""},
                                {"TransportState", "STOPPED"}});
}

}  // namespace zephcastlane::dlna
