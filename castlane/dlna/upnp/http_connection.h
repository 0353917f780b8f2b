#ifndef CASTLANE_DLNA_UPNP_HTTP_CONNECTION_H
#define CASTLANE_DLNA_UPNP_HTTP_CONNECTION_H

#include <asio.hpp>

#include <array>
#include <functional>
#include <memory>
#include <string>

#include "dlna/upnp/http_request.h"

namespace zephcastlane::upnp {

// One accepted HTTP connection: it reads one request, hands it on, writes the answer and
// closes. A peer that sends nothing for a while, or too much, is cut off.
class HttpConnection : public std::enable_shared_from_this<HttpConnection> {
 public:
  // The handler answers through Respond(), at once or later from any thread.
  using Handler = std::function<void(const std::shared_ptr<HttpConnection>& connection,
                                     const HttpRequest& request)>;

  HttpConnection(asio::ip::tcp::socket socket, Handler handler);

  void Start();  // io thread
  // Thread-safe; the first answer wins.
  void Respond(std::string response);
  void Close();  // io thread

  const asio::ip::address& RemoteAddress() const { return remote_; }
  const asio::ip::address& LocalAddress() const { return local_; }

  static std::string FormatResponse(int status, std::string_view reason,
                                    std::string_view extra_headers, std::string_view body,
                                    std::string_view content_type = "text/xml; charset=\"utf-8\"");

 private:
  void ReadMore();
  void Write(std::string response);

  asio::ip::tcp::socket socket_;
  asio::steady_timer deadline_;
  Handler handler_;
  HttpRequestParser parser_;
  std::array<char, 4096> buffer_{};
  asio::ip::address remote_;
  asio::ip::address local_;
  std::string pending_write_;
  bool answered_ = false;  // io thread
};

}  // namespace zephcastlane::upnp

#endif  // CASTLANE_DLNA_UPNP_HTTP_CONNECTION_H
