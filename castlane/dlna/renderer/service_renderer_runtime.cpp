#include "dlna/renderer/service_renderer_runtime.h"

#include <algorithm>

#include "dlna/renderer/renderer_uuid.h"
#include "dlna/upnp/upnp_result.h"

namespace zephcastlane::dlna {

using upnp::kUpnpInvalidArgs;
using upnp::kUpnpInvalidState;
using upnp::kUpnpOk;

ServiceRendererRuntime::ServiceRendererRuntime(std::unique_ptr<ProtocolContext> context,
                                               UuidGenerator generator)
    : context_(std::move(context)),
      generator_(generator ? std::move(generator) : UuidGenerator(&MakeRendererUuid)) {}

ServiceRendererRuntime::~ServiceRendererRuntime() {
  Stop();
  std::vector<HostDeviceEntry> rest;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    rest.swap(devices_);
  }
  rest.clear();
  context_.reset();
}

void ServiceRendererRuntime::SetActionCallback(ActionCallback callback) {
  std::lock_guard<std::mutex> lock(mutex_);
  action_callback_ = std::move(callback);
}

void ServiceRendererRuntime::SetStateCallback(StateCallback callback) {
  std::lock_guard<std::mutex> lock(mutex_);
  state_callback_ = std::move(callback);
}

int ServiceRendererRuntime::Start(const std::string& friendlyName) {
  if (!context_ || friendlyName.empty()) return kUpnpInvalidArgs;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    if (state_ != kStopped) return kUpnpInvalidState;
    state_ = kStarting;
    friendly_name_ = friendlyName;
  }
  const int started = context_->Start();
  if (started != kUpnpOk) {
    context_->Stop();
    std::lock_guard<std::mutex> lock(mutex_);
    state_ = kStopped;
    friendly_name_.clear();
    return started;
  }
  {
    std::lock_guard<std::mutex> lock(mutex_);
    state_ = kRunning;
  }
  const int added = AddHostDevice();
  if (added != kUpnpOk) {
    Stop();
    return added;
  }
  return kUpnpOk;
}

int ServiceRendererRuntime::Stop() {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    if (state_ == kStopped) return kUpnpOk;
    state_ = kStopping;
  }
  const int stopped = context_->Stop();
  std::vector<upnp::DeviceReference> listed;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    for (const auto& entry : devices_) {
      if (entry.device) listed.push_back(entry.device);
    }
  }
  for (const auto& device : listed) context_->RemoveDevice(device);
  listed.clear();
  std::vector<HostDeviceEntry> released;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    released.swap(devices_);
    friendly_name_.clear();
    state_ = kStopped;
  }
  while (!released.empty()) released.pop_back();  // last first
  return stopped;
}

int ServiceRendererRuntime::Restart(const std::string& friendlyName) {
  const int stopped = Stop();
  if (stopped != kUpnpOk) return stopped;
  return Start(friendlyName);
}

int ServiceRendererRuntime::AddHostDevice() { return AddDevice(false); }

int ServiceRendererRuntime::AddDevice(bool onlyWhenNoneDiscoverable) {
  std::string uuid = generator_();
  std::string name;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    if (state_ != kRunning) return kUpnpInvalidState;
    // Checked and reserved under one lock: a claim and a release that both find no device
    // discoverable at the same moment must not put up two fresh devices.
    if (onlyWhenNoneDiscoverable && AnyDiscoverableLocked()) return kUpnpOk;
    if (devices_.size() >= kMaxDevices) return upnp::kUpnpLimitReached;
    name = friendly_name_;
    devices_.push_back(HostDeviceEntry{uuid, kRendererNotAnnounced, false, false, nullptr});
  }
  auto device = std::make_shared<RendererDevice>(
      uuid, name,
      [this](const std::string& id, const RendererAction& action,
             const upnp::ActionReference& reference) {
        return HandleDeviceAction(id, action, reference);
      },
      [this](const std::string& id, RendererState state) { ReportDeviceState(id, state); });
  {
    std::lock_guard<std::mutex> lock(mutex_);
    if (HostDeviceEntry* entry = FindLocked(uuid)) entry->device = device;
  }
  const int added = context_->AddDevice(device);
  if (added != kUpnpOk) {
    Unlist(uuid);
    return added;
  }
  ReportDeviceState(uuid, kRendererAnnounced);
  return kUpnpOk;
}

void ServiceRendererRuntime::ReportDeviceState(const std::string& uuid, RendererState state) {
  StateCallback callback;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    HostDeviceEntry* entry = FindLocked(uuid);
    if (entry == nullptr || entry->state == state) return;
    entry->state = state;
    entry->discoverable = state == kRendererAnnounced && !entry->claimed;
    callback = state_callback_;
  }
  if (callback) callback(uuid, state);
}

int ServiceRendererRuntime::HandleDeviceAction(const std::string& uuid, const RendererAction& action,
                                               const upnp::ActionReference& reference) {
  ActionCallback callback;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    callback = action_callback_;
  }
  const int result = callback ? callback(uuid, action, reference) : kUpnpOk;
  if (action.type == kActionSetAVTransportURI && result == kUpnpOk) {
    bool add = false;
    {
      std::lock_guard<std::mutex> lock(mutex_);
      if (HostDeviceEntry* entry = FindLocked(uuid)) {
        entry->discoverable = false;
        entry->claimed = true;
      }
      add = state_ == kRunning && !AnyDiscoverableLocked();
    }
    if (add) AddDevice(true);  // the sender's own action succeeds even if this fails
  }
  return result;
}

int ServiceRendererRuntime::EnsureDiscoverableDevice() {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    if (state_ != kRunning) return kUpnpInvalidState;
    if (AnyDiscoverableLocked()) return kUpnpOk;
  }
  return AddDevice(true);
}

int ServiceRendererRuntime::ReleaseDevice(const std::string& uuid) {
  ReportDeviceState(uuid, kRendererReleased);
  return EnsureDiscoverableDevice();
}

int ServiceRendererRuntime::MarkDeviceClaimed(const std::string& uuid) {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    if (HostDeviceEntry* entry = FindLocked(uuid)) {
        entry->discoverable = false;
        entry->claimed = true;
      }
  }
  return EnsureDiscoverableDevice();
}

int ServiceRendererRuntime::RemoveHostDevice(const std::string& uuid) {
  upnp::DeviceReference device;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    HostDeviceEntry* entry = FindLocked(uuid);
    if (entry == nullptr) return kUpnpInvalidArgs;
    device = entry->device;
  }
  const int removed = context_->RemoveDevice(device);
  if (removed != kUpnpOk) return removed;
  Unlist(uuid);
  return kUpnpOk;
}

int ServiceRendererRuntime::FindRendererDevice(const std::string& uuid,
                                               upnp::DeviceReference* reference,
                                               std::shared_ptr<RendererDevice>* device) {
  if (reference == nullptr || device == nullptr) return kUpnpInvalidArgs;
  device->reset();
  {
    std::lock_guard<std::mutex> lock(mutex_);
    HostDeviceEntry* entry = FindLocked(uuid);
    if (entry == nullptr) return kUpnpInvalidArgs;
    *reference = entry->device;
  }
  *device = std::dynamic_pointer_cast<RendererDevice>(*reference);
  return *device ? kUpnpOk : kUpnpInvalidState;
}

int ServiceRendererRuntime::UpdatePlayback(const std::string& uuid, std::int64_t durationMs,
                                           std::int64_t positionMs, std::int32_t playState,
                                           const std::string& uri, const std::string& metadata) {
  upnp::DeviceReference reference;
  std::shared_ptr<RendererDevice> device;
  const int found = FindRendererDevice(uuid, &reference, &device);
  if (found != kUpnpOk) return found;
  return device->UpdatePlaybackState(durationMs, positionMs, playState, uri, metadata);
}

int ServiceRendererRuntime::UpdateTransportUri(const std::string& uuid, const std::string& uri,
                                               const std::string& metadata) {
  upnp::DeviceReference reference;
  std::shared_ptr<RendererDevice> device;
  const int found = FindRendererDevice(uuid, &reference, &device);
  if (found != kUpnpOk) return found;
  return device->UpdateTransportUri(uri, metadata);
}

int ServiceRendererRuntime::ResetTransport(const std::string& uuid) {
  upnp::DeviceReference reference;
  std::shared_ptr<RendererDevice> device;
  const int found = FindRendererDevice(uuid, &reference, &device);
  if (found != kUpnpOk) return found;
  return device->ResetTransport();
}

std::int32_t ServiceRendererRuntime::GetState() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return state_;
}

std::size_t ServiceRendererRuntime::DeviceCount() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return devices_.size();
}

std::size_t ServiceRendererRuntime::DiscoverableDeviceCount() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return static_cast<std::size_t>(
      std::count_if(devices_.begin(), devices_.end(), [](const auto& e) { return e.discoverable; }));
}

std::vector<std::string> ServiceRendererRuntime::DeviceUuids() const {
  std::lock_guard<std::mutex> lock(mutex_);
  std::vector<std::string> uuids;
  for (const auto& entry : devices_) uuids.push_back(entry.uuid);
  return uuids;
}

void ServiceRendererRuntime::Unlist(const std::string& uuid) {
  std::vector<HostDeviceEntry> dropped;  // devices go with their last reference, unlocked
  std::lock_guard<std::mutex> lock(mutex_);
  for (auto it = devices_.begin(); it != devices_.end();) {
    if (it->uuid == uuid) {
      dropped.push_back(std::move(*it));
      it = devices_.erase(it);
    } else {
      ++it;
    }
  }
}

ServiceRendererRuntime::HostDeviceEntry* ServiceRendererRuntime::FindLocked(const std::string& uuid) {
  for (auto& entry : devices_) {
    if (entry.uuid == uuid) return &entry;
  }
  return nullptr;
}

bool ServiceRendererRuntime::AnyDiscoverableLocked() const {
  // A device still being added counts: it is announced as soon as its add returns.
  return std::any_of(devices_.begin(), devices_.end(), [](const auto& e) {
    return e.discoverable || (e.state == kRendererNotAnnounced && !e.claimed);
  });
}

}  // namespace zephcastlane::dlna
