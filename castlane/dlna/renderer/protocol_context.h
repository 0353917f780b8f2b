#ifndef CASTLANE_DLNA_RENDERER_PROTOCOL_CONTEXT_H
#define CASTLANE_DLNA_RENDERER_PROTOCOL_CONTEXT_H

#include <memory>

#include "dlna/upnp/upnp_device.h"

namespace zephcastlane::dlna {

// The UPnP engine as the renderer runtime uses it: registered devices are started with the
// engine, a device added to a running engine starts at once (and is refused when its start
// fails), a removed one is stopped first. Results: 0 success, negative device host codes.
class ProtocolContext {
 public:
  virtual ~ProtocolContext() = default;
  virtual int Start() = 0;
  virtual int Stop() = 0;
  virtual bool IsStarted() const = 0;
  virtual int AddDevice(const upnp::DeviceReference& device) = 0;
  virtual int RemoveDevice(const upnp::DeviceReference& device) = 0;
};

// The context over the library's own device host.
std::unique_ptr<ProtocolContext> MakeDeviceHostProtocolContext();

}  // namespace zephcastlane::dlna

#endif  // CASTLANE_DLNA_RENDERER_PROTOCOL_CONTEXT_H
