#include "testsupport/http_test_server.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <openssl/err.h>
#include <openssl/ssl.h>
#include <poll.h>
#include <pthread.h>
#include <signal.h>
#include <sys/eventfd.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <strings.h>

#include "testsupport/deadline.h"
#include "testsupport/test_certificates.h"

namespace zeph::testing {
namespace {

using namespace std::chrono_literals;

constexpr auto kIdleLimit = allowed(15s);

std::string lower(std::string text) {
  std::transform(text.begin(), text.end(), text.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return text;
}

const char* reasonPhrase(int status) {
  switch (status) {
    case 100: return "Continue";
    case 200: return "OK";
    case 201: return "Created";
    case 204: return "No Content";
    case 301: return "Moved Permanently";
    case 302: return "Found";
    case 400: return "Bad Request";
    case 404: return "Not Found";
    case 500: return "Internal Server Error";
    default: return "Status";
  }
}

// One connection's byte stream, plain or TLS.
class Stream {
 public:
  Stream(int fd, SSL* ssl, const std::atomic<bool>& stopping)
      : fd_(fd), ssl_(ssl), stopping_(stopping) {}

  // Appends what arrives to `buffer`; false at the end of the stream, on an error, on stop
  // or after a long silence.
  bool readMore(std::string& buffer) {
    const auto deadline = std::chrono::steady_clock::now() + kIdleLimit;
    while (!(ssl_ != nullptr && SSL_pending(ssl_) > 0)) {
      if (stopping_.load() || std::chrono::steady_clock::now() > deadline) return false;
      pollfd entry{fd_, POLLIN, 0};
      const int ready = ::poll(&entry, 1, 50);
      if (ready < 0) return false;
      if (ready > 0) break;
    }
    char chunk[16384];
    const int got = ssl_ != nullptr ? SSL_read(ssl_, chunk, sizeof chunk)
                                    : static_cast<int>(::recv(fd_, chunk, sizeof chunk, 0));
    if (got <= 0) return false;
    buffer.append(chunk, static_cast<std::size_t>(got));
    return true;
  }

  bool writeAll(const std::string& data) {
    std::size_t sent = 0;
    while (sent < data.size()) {
      const int size = static_cast<int>(std::min<std::size_t>(data.size() - sent, 1 << 20));
      const int put = ssl_ != nullptr
                          ? SSL_write(ssl_, data.data() + sent, size)
                          : static_cast<int>(::send(fd_, data.data() + sent,
                                                    static_cast<std::size_t>(size), MSG_NOSIGNAL));
      if (put <= 0) return false;
      sent += static_cast<std::size_t>(put);
    }
    return true;
  }

 private:
  int fd_;
  SSL* ssl_;
  const std::atomic<bool>& stopping_;
};

bool readExactly(Stream& stream, std::string& buffer, std::size_t size) {
  while (buffer.size() < size) {
    if (!stream.readMore(buffer)) return false;
  }
  return true;
}

// Reads a chunked body that starts at buffer[0]; leaves the decoded body in `body`.
bool readChunked(Stream& stream, std::string& buffer, std::string& body) {
  std::size_t at = 0;
  for (;;) {
    std::size_t end;
    while ((end = buffer.find("\r\n", at)) == std::string::npos) {
      if (!stream.readMore(buffer)) return false;
    }
    const std::size_t size = std::stoul(buffer.substr(at, end - at), nullptr, 16);
    at = end + 2;
    if (!readExactly(stream, buffer, at + size + 2)) return false;
    if (size == 0) return true;
    body.append(buffer, at, size);
    at += size + 2;
  }
}

std::string serialise(const HttpResponse& response) {
  std::string text = "HTTP/1.1 " + std::to_string(response.status) + " " +
                     reasonPhrase(response.status) + "\r\n";
  for (const auto& [name, value] : response.headers) text += name + ": " + value + "\r\n";
  text += "Content-Length: " + std::to_string(response.body.size()) + "\r\n";
  text += "Connection: close\r\n\r\n";
  return text + response.body;
}

}  // namespace

struct HttpTestServer::Tls {
  SSL_CTX* context = nullptr;
  ~Tls() { SSL_CTX_free(context); }
};

std::string HttpRequest::header(const std::string& name) const {
  const std::string wanted = lower(name);
  for (const auto& [key, value] : headers) {
    if (lower(key) == wanted) return value;
  }
  return {};
}

bool HttpRequest::hasHeader(const std::string& name) const {
  const std::string wanted = lower(name);
  return std::any_of(headers.begin(), headers.end(),
                     [&](const auto& line) { return lower(line.first) == wanted; });
}

std::unique_ptr<HttpTestServer> HttpTestServer::start(Handler handler,
                                                      const TestCertificates* certificates,
                                                      std::string* why) {
  std::unique_ptr<Tls> tls;
  if (certificates != nullptr) {
    tls = std::make_unique<Tls>();
    tls->context = SSL_CTX_new(TLS_server_method());
    if (tls->context == nullptr ||
        SSL_CTX_use_certificate_chain_file(tls->context, certificates->certificateFile().c_str()) != 1 ||
        SSL_CTX_use_PrivateKey_file(tls->context, certificates->keyFile().c_str(), SSL_FILETYPE_PEM) != 1) {
      if (why) *why = "the test certificates do not load";
      return nullptr;
    }
  }
  std::unique_ptr<HttpTestServer> server(new HttpTestServer(std::move(handler), std::move(tls)));
  server->listenFd_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t length = sizeof address;
  if (server->listenFd_ < 0 ||
      ::bind(server->listenFd_, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
      ::listen(server->listenFd_, 64) != 0 ||
      ::getsockname(server->listenFd_, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
    if (why) *why = "the test server cannot listen on 127.0.0.1";
    return nullptr;
  }
  server->port_ = ntohs(address.sin_port);
  server->wakeFd_ = ::eventfd(0, EFD_CLOEXEC);
  server->acceptor_ = std::thread(&HttpTestServer::acceptLoop, server.get());
  return server;
}

HttpTestServer::HttpTestServer(Handler handler, std::unique_ptr<Tls> tls)
    : handler_(std::move(handler)), tls_(std::move(tls)) {}

HttpTestServer::~HttpTestServer() {
  stopping_.store(true);
  if (wakeFd_ >= 0) {
    const std::uint64_t one = 1;
    [[maybe_unused]] auto written = ::write(wakeFd_, &one, sizeof one);
  }
  if (acceptor_.joinable()) acceptor_.join();
  std::vector<std::thread> connections;
  {
    std::lock_guard lock(mutex_);
    connections.swap(connections_);
  }
  for (std::thread& connection : connections) connection.join();
  if (listenFd_ >= 0) ::close(listenFd_);
  if (wakeFd_ >= 0) ::close(wakeFd_);
}

std::string HttpTestServer::baseUrl() const {
  return std::string(tls_ ? "https://" : "http://") + hostAndPort();
}

std::string HttpTestServer::hostAndPort() const { return "127.0.0.1:" + std::to_string(port_); }

std::vector<HttpRequest> HttpTestServer::requests() const {
  std::lock_guard lock(mutex_);
  return requests_;
}

std::size_t HttpTestServer::requestCount() const {
  std::lock_guard lock(mutex_);
  return requests_.size();
}

void HttpTestServer::acceptLoop() {
  while (!stopping_.load()) {
    pollfd entries[2] = {{listenFd_, POLLIN, 0}, {wakeFd_, POLLIN, 0}};
    if (::poll(entries, 2, -1) < 0) continue;
    if (entries[1].revents != 0 || stopping_.load()) return;
    const int fd = ::accept4(listenFd_, nullptr, nullptr, SOCK_CLOEXEC);
    if (fd < 0) continue;
    std::lock_guard lock(mutex_);
    connections_.emplace_back(&HttpTestServer::serve, this, fd);
  }
}

void HttpTestServer::serve(int fd) {
  // TLS writes to a client that already left would raise SIGPIPE; on this thread they
  // fail with EPIPE instead.
  sigset_t pipe;
  sigemptyset(&pipe);
  sigaddset(&pipe, SIGPIPE);
  pthread_sigmask(SIG_BLOCK, &pipe, nullptr);
  SSL* ssl = nullptr;
  if (tls_) {
    ssl = SSL_new(tls_->context);
    SSL_set_fd(ssl, fd);
    timeval limit{5, 0};  // a client that never finishes its handshake
    ::setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &limit, sizeof limit);
    if (SSL_accept(ssl) != 1) {
      ERR_clear_error();
      SSL_free(ssl);
      ::close(fd);
      return;
    }
  }
  Stream stream(fd, ssl, stopping_);
  std::string buffer;
  std::size_t headerEnd;
  bool complete = false;
  HttpRequest request;
  while ((headerEnd = buffer.find("\r\n\r\n")) == std::string::npos) {
    if (!stream.readMore(buffer)) break;
  }
  if (headerEnd != std::string::npos) {
    const std::string head = buffer.substr(0, headerEnd);
    buffer.erase(0, headerEnd + 4);
    std::size_t lineEnd = head.find("\r\n");
    const std::string requestLine = head.substr(0, lineEnd);
    const std::size_t firstSpace = requestLine.find(' ');
    const std::size_t secondSpace = requestLine.find(' ', firstSpace + 1);
    request.method = requestLine.substr(0, firstSpace);
    request.target = requestLine.substr(firstSpace + 1, secondSpace - firstSpace - 1);
    while (lineEnd != std::string::npos) {
      const std::size_t start = lineEnd + 2;
      lineEnd = head.find("\r\n", start);
      const std::string line = head.substr(start, lineEnd == std::string::npos ? std::string::npos
                                                                                : lineEnd - start);
      const std::size_t colon = line.find(':');
      if (colon == std::string::npos) continue;
      std::string value = line.substr(colon + 1);
      value.erase(0, value.find_first_not_of(' '));
      request.headers.emplace_back(line.substr(0, colon), value);
    }
    if (lower(request.header("Expect")) == "100-continue") {
      stream.writeAll("HTTP/1.1 100 Continue\r\n\r\n");
    }
    if (lower(request.header("Transfer-Encoding")) == "chunked") {
      complete = readChunked(stream, buffer, request.body);
    } else {
      const std::string length = request.header("Content-Length");
      const std::size_t size = length.empty() ? 0 : std::stoul(length);
      complete = readExactly(stream, buffer, size);
      request.body = buffer.substr(0, size);
    }
  }
  if (complete) {
    {
      std::lock_guard lock(mutex_);
      requests_.push_back(request);
    }
    stream.writeAll(serialise(handler_(request)));
  }
  if (ssl != nullptr) {
    SSL_shutdown(ssl);
    SSL_free(ssl);
  }
  ::shutdown(fd, SHUT_RDWR);
  ::close(fd);
}

}  // namespace zeph::testing
