#include "dlna/upnp/device_server.h"

#include <algorithm>

#include "dlna/upnp/event_publisher.h"
#include "dlna/upnp/http_connection.h"
#include "dlna/upnp/upnp_device.h"
#include "dlna/upnp/upnp_engine.h"
#include "dlna/upnp/upnp_result.h"

namespace zephcastlane::upnp {
namespace {

std::string Plain(int status, std::string_view reason) {
  return HttpConnection::FormatResponse(status, reason, "", "");
}

}  // namespace

DeviceServer::DeviceServer(UpnpEngine& engine, std::weak_ptr<UpnpDevice> device)
    : engine_(engine), device_(std::move(device)), acceptor_(engine.Io()) {}

int DeviceServer::Open() {
  const auto device = device_.lock();
  if (!device) return kUpnpInvalidState;
  asio::error_code error;
  acceptor_.open(asio::ip::tcp::v4(), error);
  if (!error) acceptor_.bind(asio::ip::tcp::endpoint(asio::ip::address_v4::any(), 0), error);
  if (!error) acceptor_.listen(asio::socket_base::max_listen_connections, error);
  if (error) {
    acceptor_.close(error);
    return kUpnpSocketError;
  }
  port_ = acceptor_.local_endpoint(error).port();
  for (const auto& service : device->Services()) {
    auto publisher = std::make_shared<EventPublisher>(engine_.Io(), service);
    service->SetChangeHook([weak = std::weak_ptr<EventPublisher>(publisher)] {
      if (const auto live = weak.lock()) live->OnServiceChanged();
    });
    publishers_.push_back(std::move(publisher));
  }
  Accept();
  return kUpnpOk;
}

void DeviceServer::Close() {
  closed_ = true;
  asio::error_code ignored;
  acceptor_.close(ignored);
  for (const auto& weak : connections_) {
    if (const auto connection = weak.lock()) connection->Close();
  }
  connections_.clear();
  if (const auto device = device_.lock()) {
    for (const auto& service : device->Services()) service->SetChangeHook(nullptr);
  }
  for (const auto& publisher : publishers_) publisher->Close();
  publishers_.clear();
}

void DeviceServer::Accept() {
  acceptor_.async_accept([self = shared_from_this()](const asio::error_code& error,
                                                     asio::ip::tcp::socket socket) {
    if (self->closed_) return;
    if (!error) {
      std::erase_if(self->connections_, [](const auto& weak) { return weak.expired(); });
      if (self->connections_.size() < kMaxConnections) {
        auto connection = std::make_shared<HttpConnection>(
            std::move(socket), [weak = std::weak_ptr<DeviceServer>(self)](
                                   const std::shared_ptr<HttpConnection>& c, const HttpRequest& r) {
              if (const auto server = weak.lock()) server->OnRequest(c, r);
            });
        self->connections_.push_back(connection);
        connection->Start();
      }
    }
    self->Accept();
  });
}

void DeviceServer::OnRequest(const std::shared_ptr<HttpConnection>& connection,
                             const HttpRequest& request) {
  const auto device = device_.lock();
  if (closed_ || !device) {
    connection->Respond(Plain(503, "Service Unavailable"));
    return;
  }
  std::string path = request.target;
  if (const auto query = path.find('?'); query != std::string::npos) path.resize(query);
  const bool get = request.method == "GET" || request.method == "HEAD";

  if (path == "/description.xml") {
    if (!get) return connection->Respond(Plain(405, "Method Not Allowed"));
    return connection->Respond(HttpConnection::FormatResponse(200, "OK", "", device->DescriptionXml()));
  }
  const auto& services = device->Services();
  for (std::size_t i = 0; i < services.size(); ++i) {
    const auto& spec = services[i]->Spec();
    const std::string base = "/" + spec.path + "/";
    if (path == base + "scpd.xml") {
      if (!get) return connection->Respond(Plain(405, "Method Not Allowed"));
      return connection->Respond(HttpConnection::FormatResponse(200, "OK", "", spec.ScpdXml()));
    }
    if (path == base + "event" && i < publishers_.size()) {
      if (request.method == "SUBSCRIBE") {
        return connection->Respond(publishers_[i]->HandleSubscribe(request, connection->RemoteAddress()));
      }
      if (request.method == "UNSUBSCRIBE") {
        return connection->Respond(publishers_[i]->HandleUnsubscribe(request));
      }
      return connection->Respond(Plain(405, "Method Not Allowed"));
    }
    if (path == base + "control") {
      if (request.method != "POST") return connection->Respond(Plain(405, "Method Not Allowed"));
      RequestContext context;
      context.method = request.method;
      context.path = path;
      context.remoteAddress = connection->RemoteAddress().to_string();
      // Actions may wait for the session lock: they never run on the io thread.
      engine_.RunOnHandler([device, service = services[i], connection, request, context] {
        connection->Respond(device->HandleControl(*service, request, context));
      });
      return;
    }
  }
  connection->Respond(Plain(404, "Not Found"));
}

}  // namespace zephcastlane::upnp
