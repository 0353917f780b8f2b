#ifndef CASTLANE_DLNA_UPNP_UPNP_DEVICE_H
#define CASTLANE_DLNA_UPNP_UPNP_DEVICE_H

#include <atomic>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "dlna/upnp/http_request.h"
#include "dlna/upnp/service_description.h"
#include "dlna/upnp/upnp_action.h"
#include "dlna/upnp/upnp_service.h"

namespace zephcastlane::upnp {

class DeviceServer;
class UpnpEngine;

// Where a control request came from.
struct RequestContext {
  std::string method = "POST";
  std::string path = "/";
  std::string remoteAddress = "127.0.0.1";
  std::uint16_t remotePort = 0;
  std::string version = "HTTP/1.1";
};

struct DeviceDescription {
  std::string deviceType;
  std::string friendlyName;
  std::string uuid;  // without "uuid:"
  std::string manufacturer = "ZephLumiray";
  std::string manufacturerUrl = "https://zephlumiray.invalid/";
  std::string modelDescription = "Media renderer";
  std::string modelName;
  std::string modelUrl = "https://zephlumiray.invalid/";
  std::string dlnaDoc;  // X_DLNADOC, empty for none
};

// One root device on the network: its description, its services with their state, and the
// control routing every device shares. Derived devices change what actions do through the
// hooks. Its HTTP listener (description, SCPDs, control, eventing) lives while it is started.
class UpnpDevice : public std::enable_shared_from_this<UpnpDevice> {
 public:
  UpnpDevice(DeviceDescription description, const std::vector<const ServiceSpec*>& services);
  virtual ~UpnpDevice();
  UpnpDevice(const UpnpDevice&) = delete;
  UpnpDevice& operator=(const UpnpDevice&) = delete;

  const DeviceDescription& Description() const { return description_; }
  std::shared_ptr<UpnpService> FindService(std::string_view serviceType) const;
  const std::vector<std::shared_ptr<UpnpService>>& Services() const { return services_; }
  bool IsStarted() const { return started_.load(); }
  std::uint16_t HttpPort() const;

  // Start and stop hooks: the engine calls them when it adds, removes, starts or stops the
  // device. The base opens the listener and announces, or says byebye and closes.
  virtual int Start(UpnpEngine& engine);
  virtual int Stop(UpnpEngine& engine);
  // Asked for every search; a device that returns false stays quiet.
  virtual bool AnswersSearches() const { return true; }

  // The routing of one control action: the instance check, then OnAction.
  int DispatchAction(const ActionReference& action, const RequestContext& context);

  std::string DescriptionXml() const;
  // The full HTTP answer to a control request on one of the device's services.
  std::string HandleControl(const UpnpService& service, const HttpRequest& request,
                            const RequestContext& context);

 protected:
  // The base answers the action from the service's state variables.
  virtual int OnAction(const ActionReference& action, const RequestContext& context);

 private:
  DeviceDescription description_;
  std::vector<std::shared_ptr<UpnpService>> services_;
  std::atomic<bool> started_{false};
  mutable std::mutex mutex_;  // guards server_
  std::shared_ptr<DeviceServer> server_;
};

using DeviceReference = std::shared_ptr<UpnpDevice>;

}  // namespace zephcastlane::upnp

#endif  // CASTLANE_DLNA_UPNP_UPNP_DEVICE_H
