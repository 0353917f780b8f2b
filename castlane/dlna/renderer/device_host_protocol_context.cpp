#include "dlna/renderer/protocol_context.h"
#include "dlna/upnp/upnp_engine.h"

namespace zephcastlane::dlna {
namespace {

class DeviceHostProtocolContext final : public ProtocolContext {
 public:
  int Start() override { return engine_.Start(); }
  int Stop() override { return engine_.Stop(); }
  bool IsStarted() const override { return engine_.IsStarted(); }
  int AddDevice(const upnp::DeviceReference& device) override { return engine_.AddDevice(device); }
  int RemoveDevice(const upnp::DeviceReference& device) override {
    return engine_.RemoveDevice(device);
  }

 private:
  upnp::UpnpEngine engine_;
};

}  // namespace

std::unique_ptr<ProtocolContext> MakeDeviceHostProtocolContext() {
  return std::make_unique<DeviceHostProtocolContext>();
}

}  // namespace zephcastlane::dlna
