#include "dlna/upnp/http_request.h"

#include <llhttp.h>

#include "dlna/upnp/text_case.h"

namespace zephcastlane::upnp {

std::optional<std::string> HttpRequest::Header(std::string_view name) const {
  for (const auto& [field, value] : headers) {
    if (EqualsIgnoreCase(field, name)) return value;
  }
  return std::nullopt;
}

// The C parser and its settings; the callbacks find the C++ parser through `data`.
struct HttpRequestParser::Llhttp {
  llhttp_t parser{};
  llhttp_settings_t settings{};

  static HttpRequestParser& Owner(llhttp_t* parser) {
    return *static_cast<HttpRequestParser*>(parser->data);
  }

  // Counts header bytes against the limit; false refuses the request.
  static bool Account(HttpRequestParser& owner, std::size_t length) {
    owner.header_bytes_ += length;
    return owner.header_bytes_ <= owner.limits_.maxHeaderBytes;
  }

  static void FlushHeader(HttpRequestParser& owner) {
    if (!owner.in_value_) return;
    owner.request_.headers.emplace_back(std::move(owner.field_), std::move(owner.value_));
    owner.field_.clear();
    owner.value_.clear();
    owner.in_value_ = false;
  }

  static int OnUrl(llhttp_t* parser, const char* at, std::size_t length) {
    auto& owner = Owner(parser);
    if (!Account(owner, length)) return -1;
    owner.request_.target.append(at, length);
    return 0;
  }

  static int OnHeaderField(llhttp_t* parser, const char* at, std::size_t length) {
    auto& owner = Owner(parser);
    if (!Account(owner, length)) return -1;
    FlushHeader(owner);
    if (owner.field_.empty() && owner.request_.headers.size() >= owner.limits_.maxHeaderCount) {
      return -1;
    }
    owner.field_.append(at, length);
    return 0;
  }

  static int OnHeaderValue(llhttp_t* parser, const char* at, std::size_t length) {
    auto& owner = Owner(parser);
    if (!Account(owner, length)) return -1;
    owner.in_value_ = true;
    owner.value_.append(at, length);
    return 0;
  }

  static int OnHeadersComplete(llhttp_t* parser) {
    auto& owner = Owner(parser);
    FlushHeader(owner);
    owner.request_.method = llhttp_method_name(static_cast<llhttp_method_t>(parser->method));
    if (parser->content_length > owner.limits_.maxBodyBytes &&
        (parser->flags & F_CONTENT_LENGTH) != 0) {
      return -1;
    }
    return 0;
  }

  static int OnBody(llhttp_t* parser, const char* at, std::size_t length) {
    auto& owner = Owner(parser);
    if (owner.request_.body.size() + length > owner.limits_.maxBodyBytes) return -1;
    owner.request_.body.append(at, length);
    return 0;
  }

  static int OnMessageComplete(llhttp_t* parser) {
    Owner(parser).status_ = Status::kComplete;
    return HPE_PAUSED;  // one request per parser: stop right behind it
  }
};

HttpRequestParser::HttpRequestParser(HttpLimits limits)
    : limits_(limits), llhttp_(std::make_unique<Llhttp>()) {
  llhttp_settings_init(&llhttp_->settings);
  llhttp_->settings.on_url = &Llhttp::OnUrl;
  llhttp_->settings.on_header_field = &Llhttp::OnHeaderField;
  llhttp_->settings.on_header_value = &Llhttp::OnHeaderValue;
  llhttp_->settings.on_headers_complete = &Llhttp::OnHeadersComplete;
  llhttp_->settings.on_body = &Llhttp::OnBody;
  llhttp_->settings.on_message_complete = &Llhttp::OnMessageComplete;
  llhttp_init(&llhttp_->parser, HTTP_REQUEST, &llhttp_->settings);
  llhttp_->parser.data = this;
}

HttpRequestParser::~HttpRequestParser() = default;

HttpRequestParser::Status HttpRequestParser::Feed(std::string_view bytes) {
  if (status_ != Status::kNeedMore || bytes.empty()) return status_;
  const llhttp_errno_t result = llhttp_execute(&llhttp_->parser, bytes.data(), bytes.size());
  if (status_ == Status::kComplete) return status_;
  if (result != HPE_OK) status_ = Status::kError;
  return status_;
}

std::optional<HttpRequest> HttpRequestParser::ParseDatagram(std::string_view datagram) {
  HttpRequestParser parser(HttpLimits{.maxHeaderBytes = 4096, .maxHeaderCount = 32,
                                      .maxBodyBytes = 0});
  Status status = parser.Feed(datagram);
  // A datagram without a body and without Content-Length ends at its blank line; llhttp then
  // needs no more bytes, but a request without the blank line never completes.
  if (status != Status::kComplete) return std::nullopt;
  return parser.request_;
}

}  // namespace zephcastlane::upnp
