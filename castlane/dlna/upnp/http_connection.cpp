#include "dlna/upnp/http_connection.h"

#include <chrono>

namespace zephcastlane::upnp {
namespace {
constexpr auto kIdleLimit = std::chrono::seconds(15);
}  // namespace

HttpConnection::HttpConnection(asio::ip::tcp::socket socket, Handler handler)
    : socket_(std::move(socket)), deadline_(socket_.get_executor()), handler_(std::move(handler)) {
  asio::error_code ignored;
  remote_ = socket_.remote_endpoint(ignored).address();
  local_ = socket_.local_endpoint(ignored).address();
}

void HttpConnection::Start() {
  deadline_.expires_after(kIdleLimit);
  deadline_.async_wait([self = shared_from_this()](const asio::error_code& error) {
    if (!error) self->Close();
  });
  ReadMore();
}

void HttpConnection::ReadMore() {
  socket_.async_read_some(
      asio::buffer(buffer_), [self = shared_from_this()](const asio::error_code& error,
                                                         std::size_t length) {
        if (error) {
          self->Close();
          return;
        }
        switch (self->parser_.Feed(std::string_view(self->buffer_.data(), length))) {
          case HttpRequestParser::Status::kNeedMore:
            self->ReadMore();
            break;
          case HttpRequestParser::Status::kError:
            self->Write(FormatResponse(400, "Bad Request", "", ""));
            break;
          case HttpRequestParser::Status::kComplete:
            self->handler_(self, self->parser_.Request());
            break;
        }
      });
}

void HttpConnection::Respond(std::string response) {
  asio::post(socket_.get_executor(),
             [self = shared_from_this(), response = std::move(response)]() mutable {
               self->Write(std::move(response));
             });
}

void HttpConnection::Write(std::string response) {
  if (answered_ || !socket_.is_open()) return;
  answered_ = true;
  pending_write_ = std::move(response);
  asio::async_write(socket_, asio::buffer(pending_write_),
                    [self = shared_from_this()](const asio::error_code&, std::size_t) {
                      asio::error_code ignored;
                      self->socket_.shutdown(asio::ip::tcp::socket::shutdown_both, ignored);
                      self->Close();
                    });
}

void HttpConnection::Close() {
  asio::error_code ignored;
  deadline_.cancel();
  socket_.close(ignored);
}

std::string HttpConnection::FormatResponse(int status, std::string_view reason,
                                           std::string_view extra_headers, std::string_view body,
                                           std::string_view content_type) {
  std::string response = "HTTP/1.1 " + std::to_string(status) + " " + std::string(reason) + "\r\n";
  if (!body.empty()) response += "Content-Type: " + std::string(content_type) + "\r\n";
  response += "Content-Length: " + std::to_string(body.size()) + "\r\n";
  response += "Server: Linux/6 UPnP/1.0 ZephLumiray/1.0\r\nConnection: close\r\n";
  response += extra_headers;
  response += "\r\n";
  response += body;
  return response;
}

}  // namespace zephcastlane::upnp
