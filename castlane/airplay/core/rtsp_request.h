// One HTTP/RTSP request, assembled from the bytes of a connection by llhttp (request mode).
#ifndef CASTLANE_AIRPLAY_CORE_RTSP_REQUEST_H
#define CASTLANE_AIRPLAY_CORE_RTSP_REQUEST_H

#include <llhttp.h>

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace zephcastlane::airplay_core {

class RtspRequest {
 public:
  // Limits on what a peer may send: a request beyond them is a parse error.
  static constexpr std::size_t kMaxHeadBytes = 64 * 1024;       // request line and headers
  static constexpr std::size_t kMaxHeaderCount = 64;
  static constexpr std::size_t kMaxBodyBytes = 8 * 1024 * 1024;  // cover art fits easily

  // The largest body a request may carry, decided from its method and URL once its head
  // has been read.
  using BodyLimit = std::function<std::size_t(const std::string& method, const std::string& url)>;

  explicit RtspRequest(BodyLimit body_limit = {});
  RtspRequest(const RtspRequest&) = delete;
  RtspRequest& operator=(const RtspRequest&) = delete;

  // Runs the parser over the bytes; returns how many it took. Parsing stops at the end of
  // one complete request, so bytes past it belong to the next request.
  std::size_t AddData(const std::uint8_t* data, std::size_t length);
  bool is_complete() const { return complete_; }
  bool has_error() const { return !error_.empty(); }
  const std::string& error_name() const { return error_; }

  const std::string& method() const { return method_; }
  const std::string& url() const { return url_; }
  // The protocol an answer carries: the request's "HTTP/1.0" or "HTTP/1.1", else "RTSP/1.0".
  const std::string& protocol() const { return protocol_; }
  // Exact, case-sensitive name comparison; nullptr when absent.
  const char* GetHeader(const char* name) const;
  const std::vector<std::uint8_t>& body() const { return body_; }
  std::string AllHeaders() const;  // "name: value\n" each

 private:
  static int OnUrl(llhttp_t* parser, const char* at, std::size_t length);
  static int OnHeaderField(llhttp_t* parser, const char* at, std::size_t length);
  static int OnHeaderValue(llhttp_t* parser, const char* at, std::size_t length);
  static int OnHeadersComplete(llhttp_t* parser);
  static int OnBody(llhttp_t* parser, const char* at, std::size_t length);
  static int OnMessageComplete(llhttp_t* parser);
  bool CountHead(std::size_t length);

  BodyLimit body_limit_;
  std::size_t max_body_ = kMaxBodyBytes;
  llhttp_t parser_;
  llhttp_settings_t settings_;
  std::string method_;
  std::string url_;
  std::string protocol_ = "RTSP/1.0";
  std::string start_line_;
  bool start_line_done_ = false;
  std::vector<std::pair<std::string, std::string>> headers_;
  bool in_value_ = false;
  std::vector<std::uint8_t> body_;
  std::size_t head_bytes_ = 0;
  bool complete_ = false;
  std::string error_;
};

}  // namespace zephcastlane::airplay_core

#endif  // CASTLANE_AIRPLAY_CORE_RTSP_REQUEST_H
