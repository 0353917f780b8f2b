#ifndef CASTLANE_DLNA_UPNP_DEVICE_SERVER_H
#define CASTLANE_DLNA_UPNP_DEVICE_SERVER_H

#include <asio.hpp>

#include <atomic>
#include <cstdint>
#include <memory>
#include <vector>

#include "dlna/upnp/http_request.h"

namespace zephcastlane::upnp {

class EventPublisher;
class HttpConnection;
class UpnpDevice;
class UpnpEngine;

// The HTTP listener of one started device on an ephemeral port: the description, the service
// descriptions, control requests (run on the engine's handler threads) and event
// subscriptions. Open and Close run on the io thread.
class DeviceServer : public std::enable_shared_from_this<DeviceServer> {
 public:
  static constexpr std::size_t kMaxConnections = 32;

  DeviceServer(UpnpEngine& engine, std::weak_ptr<UpnpDevice> device);

  int Open();
  void Close();
  std::uint16_t Port() const { return port_.load(); }

 private:
  void Accept();
  void OnRequest(const std::shared_ptr<HttpConnection>& connection, const HttpRequest& request);

  UpnpEngine& engine_;
  std::weak_ptr<UpnpDevice> device_;
  asio::ip::tcp::acceptor acceptor_;
  std::vector<std::weak_ptr<HttpConnection>> connections_;
  std::vector<std::shared_ptr<EventPublisher>> publishers_;  // one per service, same order
  std::atomic<std::uint16_t> port_{0};
  bool closed_ = false;
};

}  // namespace zephcastlane::upnp

#endif  // CASTLANE_DLNA_UPNP_DEVICE_SERVER_H
