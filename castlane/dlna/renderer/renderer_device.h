#ifndef CASTLANE_DLNA_RENDERER_RENDERER_DEVICE_H
#define CASTLANE_DLNA_RENDERER_RENDERER_DEVICE_H

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

#include "dlna/renderer/renderer_action.h"
#include "dlna/upnp/upnp_device.h"

namespace zephcastlane::dlna {

// One UPnP media renderer (AVTransport, RenderingControl, ConnectionManager) as one sender sees
// it. Its control actions reach the action callback as RendererAction records; a successful
// SetAVTransportURI claims it: it stops answering searches and, from then on, takes
// state-changing actions only from the sender that claimed it.
class RendererDevice : public upnp::UpnpDevice {
 public:
  using ActionCallback = std::function<int(const std::string& uuid, const RendererAction& action,
                                           const upnp::ActionReference& reference)>;
  using StateCallback = std::function<void(const std::string& uuid, RendererState state)>;

  // Turns each routed action into a RendererAction for the action callback.
  class ActionDelegate {
   public:
    ActionDelegate(std::string uuid, ActionCallback callback);
    int Handle(std::int32_t type, const upnp::ActionReference& action) const;

   private:
    std::string uuid_;
    ActionCallback callback_;
  };

  RendererDevice(std::string uuid, const std::string& friendlyName, ActionCallback actionCallback,
                 StateCallback stateCallback);
  ~RendererDevice() override;

  bool IsClaimed() const { return claimed_.load(); }
  bool IsDiscoverable() const { return !IsClaimed(); }
  const std::string& Uuid() const { return uuid_; }
  // Runs an action through the routing as if it had come from 127.0.0.1.
  int DispatchAction(const upnp::ActionReference& action);

  int Start(upnp::UpnpEngine& engine) override;
  int Stop(upnp::UpnpEngine& engine) override;
  bool AnswersSearches() const override { return !IsClaimed(); }

  // AVTransport state, written as the service's texts.
  int SetTransportVariables(const std::vector<std::pair<std::string, std::string>>& values);
  int UpdatePlaybackState(std::int64_t durationMs, std::int64_t positionMs, std::int32_t playState,
                          const std::string& uri, const std::string& metadata);
  int UpdateTransportUri(const std::string& uri, const std::string& metadata);
  int ResetTransport();

 protected:
  int OnAction(const upnp::ActionReference& action, const upnp::RequestContext& context) override;

 private:
  int OnSetAVTransportUri(const upnp::ActionReference& action, const upnp::RequestContext& context);

  std::string uuid_;
  ActionDelegate delegate_;
  StateCallback state_callback_;
  std::atomic<bool> claimed_{false};
  mutable std::mutex claim_mutex_;  // guards claimant_
  std::string claimant_;
};

// A time position as the AVTransport service writes it: hours:minutes:seconds within one day.
std::string FormatTimePosition(std::int64_t milliseconds);

}  // namespace zephcastlane::dlna

#endif  // CASTLANE_DLNA_RENDERER_RENDERER_DEVICE_H
