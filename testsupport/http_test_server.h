#ifndef ZEPH_TESTSUPPORT_HTTP_TEST_SERVER_H
#define ZEPH_TESTSUPPORT_HTTP_TEST_SERVER_H

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace zeph::testing {

class TestCertificates;

using HeaderLines = std::vector<std::pair<std::string, std::string>>;

// One request as it arrived: the request line's parts, the header lines in order, the body.
struct HttpRequest {
  std::string method;
  std::string target;  // "/path?query", or the absolute URL a proxy is asked for
  HeaderLines headers;
  std::string body;

  // The first header of that name (letter case ignored), or "".
  std::string header(const std::string& name) const;
  bool hasHeader(const std::string& name) const;
};

struct HttpResponse {
  int status = 200;
  HeaderLines headers;
  std::string body;
};

// An HTTP/1.1 server on 127.0.0.1 (HTTPS when given certificates) for the lifetime of the
// object. Each connection is served on a thread of its own, one request per connection;
// the handler may therefore run on several threads at once. Every request is recorded.
class HttpTestServer {
 public:
  using Handler = std::function<HttpResponse(const HttpRequest&)>;

  // Null (with `why` filled) when the server cannot listen.
  static std::unique_ptr<HttpTestServer> start(Handler handler,
                                               const TestCertificates* certificates = nullptr,
                                               std::string* why = nullptr);
  ~HttpTestServer();
  HttpTestServer(const HttpTestServer&) = delete;
  HttpTestServer& operator=(const HttpTestServer&) = delete;

  std::uint16_t port() const { return port_; }
  // "http://127.0.0.1:<port>" or "https://127.0.0.1:<port>".
  std::string baseUrl() const;
  // "127.0.0.1:<port>".
  std::string hostAndPort() const;
  std::vector<HttpRequest> requests() const;
  std::size_t requestCount() const;

 private:
  struct Tls;
  HttpTestServer(Handler handler, std::unique_ptr<Tls> tls);
  void acceptLoop();
  void serve(int fd);

  Handler handler_;
  std::unique_ptr<Tls> tls_;
  int listenFd_ = -1;
  int wakeFd_ = -1;
  std::uint16_t port_ = 0;
  std::atomic<bool> stopping_{false};
  std::thread acceptor_;
  mutable std::mutex mutex_;
  std::vector<std::thread> connections_;  // guarded by mutex_
  std::vector<HttpRequest> requests_;     // guarded by mutex_
};

}  // namespace zeph::testing

#endif  // ZEPH_TESTSUPPORT_HTTP_TEST_SERVER_H
