#ifndef CASTLANE_DLNA_UPNP_HTTP_REQUEST_H
#define CASTLANE_DLNA_UPNP_HTTP_REQUEST_H

#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace zephcastlane::upnp {

// One HTTP (or HTTP-over-UDP) request as a peer sent it. Header names keep their spelling;
// Header() looks them up without regard to case.
struct HttpRequest {
  std::string method;
  std::string target;
  std::vector<std::pair<std::string, std::string>> headers;
  std::string body;

  std::optional<std::string> Header(std::string_view name) const;
};

// Size limits a request must keep; whatever goes beyond them is refused as malformed.
struct HttpLimits {
  std::size_t maxHeaderBytes = 8 * 1024;
  std::size_t maxHeaderCount = 64;
  std::size_t maxBodyBytes = 256 * 1024;
};

// Reads one request from a byte stream with llhttp. Feed() may be called with any split of
// the bytes; once it reports Complete or Error the parser takes no more input.
class HttpRequestParser {
 public:
  enum class Status { kNeedMore, kComplete, kError };

  explicit HttpRequestParser(HttpLimits limits = {});
  ~HttpRequestParser();
  HttpRequestParser(const HttpRequestParser&) = delete;
  HttpRequestParser& operator=(const HttpRequestParser&) = delete;

  Status Feed(std::string_view bytes);
  // The request once Feed() reported Complete.
  const HttpRequest& Request() const { return request_; }

  // Parses one whole datagram (an SSDP message); nullopt when it is not a complete request.
  static std::optional<HttpRequest> ParseDatagram(std::string_view datagram);

 private:
  struct Llhttp;
  friend struct Llhttp;

  HttpLimits limits_;
  HttpRequest request_;
  std::string field_;
  std::string value_;
  bool in_value_ = false;
  std::size_t header_bytes_ = 0;
  Status status_ = Status::kNeedMore;
  std::unique_ptr<Llhttp> llhttp_;
};

}  // namespace zephcastlane::upnp

#endif  // CASTLANE_DLNA_UPNP_HTTP_REQUEST_H
