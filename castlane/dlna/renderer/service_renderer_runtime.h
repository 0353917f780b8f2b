#ifndef CASTLANE_DLNA_RENDERER_SERVICE_RENDERER_RUNTIME_H
#define CASTLANE_DLNA_RENDERER_SERVICE_RENDERER_RUNTIME_H

#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "dlna/renderer/protocol_context.h"
#include "dlna/renderer/renderer_action.h"
#include "dlna/renderer/renderer_device.h"

namespace zephcastlane::dlna {

// The renderer devices of the DLNA service: one device per sender. While it runs, one listed
// device is always discoverable; a sender that claims a device with SetAVTransportURI gets a
// fresh device (new UUID, same name) put up behind it for the next sender. Actions and device
// states go to two callbacks. Results: 0, kUpnpInvalidArgs for bad input or an unknown device,
// kUpnpInvalidState in the wrong state, other device host codes passed through.
//
// The lock is never held while the context, the UUID generator, a device or a callback runs.
class ServiceRendererRuntime {
 public:
  using UuidGenerator = std::function<std::string()>;
  using ActionCallback = RendererDevice::ActionCallback;
  using StateCallback = RendererDevice::StateCallback;

  enum State : std::int32_t { kStopped = 0, kStarting = 1, kRunning = 2, kStopping = 3 };
  // Claimed devices stay until their sessions end; beyond this many no device is added.
  static constexpr std::size_t kMaxDevices = 64;

  ServiceRendererRuntime(std::unique_ptr<ProtocolContext> context, UuidGenerator generator);
  ~ServiceRendererRuntime();
  ServiceRendererRuntime(const ServiceRendererRuntime&) = delete;
  ServiceRendererRuntime& operator=(const ServiceRendererRuntime&) = delete;

  void SetActionCallback(ActionCallback callback);
  void SetStateCallback(StateCallback callback);

  int Start(const std::string& friendlyName);
  int Stop();
  int Restart(const std::string& friendlyName);

  int AddHostDevice();
  int EnsureDiscoverableDevice();
  int ReleaseDevice(const std::string& uuid);
  int MarkDeviceClaimed(const std::string& uuid);
  int RemoveHostDevice(const std::string& uuid);
  int FindRendererDevice(const std::string& uuid, upnp::DeviceReference* reference,
                         std::shared_ptr<RendererDevice>* device);
  int UpdatePlayback(const std::string& uuid, std::int64_t durationMs, std::int64_t positionMs,
                     std::int32_t playState, const std::string& uri, const std::string& metadata);
  int UpdateTransportUri(const std::string& uuid, const std::string& uri,
                         const std::string& metadata);
  int ResetTransport(const std::string& uuid);

  std::int32_t GetState() const;
  std::size_t DeviceCount() const;
  std::size_t DiscoverableDeviceCount() const;
  std::vector<std::string> DeviceUuids() const;

  // Device callbacks; public so that the devices made here can reach them.
  void ReportDeviceState(const std::string& uuid, RendererState state);
  int HandleDeviceAction(const std::string& uuid, const RendererAction& action,
                         const upnp::ActionReference& reference);

 private:
  struct HostDeviceEntry {
    std::string uuid;
    RendererState state = kRendererNotAnnounced;
    bool discoverable = false;
    bool claimed = false;  // a device claimed before it was announced never counts as fresh
    upnp::DeviceReference device;
  };

  int AddDevice(bool onlyWhenNoneDiscoverable);
  void Unlist(const std::string& uuid);
  HostDeviceEntry* FindLocked(const std::string& uuid);
  bool AnyDiscoverableLocked() const;

  mutable std::mutex mutex_;
  std::unique_ptr<ProtocolContext> context_;
  UuidGenerator generator_;
  ActionCallback action_callback_;
  StateCallback state_callback_;
  std::int32_t state_ = kStopped;
  std::string friendly_name_;
  std::vector<HostDeviceEntry> devices_;
};

}  // namespace zephcastlane::dlna

#endif  // CASTLANE_DLNA_RENDERER_SERVICE_RENDERER_RUNTIME_H
