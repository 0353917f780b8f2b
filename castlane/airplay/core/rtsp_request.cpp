#include "airplay/core/rtsp_request.h"

#include <algorithm>
#include <cstring>
#include <utility>

namespace zephcastlane::airplay_core {

namespace {
RtspRequest* Self(llhttp_t* parser) { return static_cast<RtspRequest*>(parser->data); }
}  // namespace

RtspRequest::RtspRequest(BodyLimit body_limit) : body_limit_(std::move(body_limit)) {
  llhttp_settings_init(&settings_);
  settings_.on_url = &RtspRequest::OnUrl;
  settings_.on_header_field = &RtspRequest::OnHeaderField;
  settings_.on_header_value = &RtspRequest::OnHeaderValue;
  settings_.on_headers_complete = &RtspRequest::OnHeadersComplete;
  settings_.on_body = &RtspRequest::OnBody;
  settings_.on_message_complete = &RtspRequest::OnMessageComplete;
  llhttp_init(&parser_, HTTP_REQUEST, &settings_);
  parser_.data = this;
}

bool RtspRequest::CountHead(std::size_t length) {
  head_bytes_ += length;
  return head_bytes_ <= kMaxHeadBytes;
}

int RtspRequest::OnUrl(llhttp_t* parser, const char* at, std::size_t length) {
  auto* self = Self(parser);
  if (!self->CountHead(length)) return -1;
  self->url_.append(at, length);
  return 0;
}

int RtspRequest::OnHeaderField(llhttp_t* parser, const char* at, std::size_t length) {
  auto* self = Self(parser);
  if (!self->CountHead(length)) return -1;
  if (self->headers_.empty() || self->in_value_) {
    if (self->headers_.size() >= kMaxHeaderCount) return -1;
    self->headers_.emplace_back();
    self->in_value_ = false;
  }
  self->headers_.back().first.append(at, length);
  return 0;
}

int RtspRequest::OnHeaderValue(llhttp_t* parser, const char* at, std::size_t length) {
  auto* self = Self(parser);
  if (!self->CountHead(length)) return -1;
  if (self->headers_.empty()) return -1;
  self->in_value_ = true;
  self->headers_.back().second.append(at, length);
  return 0;
}

int RtspRequest::OnHeadersComplete(llhttp_t* parser) {
  auto* self = Self(parser);
  if (self->body_limit_) {
    const std::string method = llhttp_method_name(static_cast<llhttp_method_t>(parser->method));
    self->max_body_ = std::min(self->body_limit_(method, self->url_), kMaxBodyBytes);
  }
  // Refuse an oversize body before a single byte of it is stored.
  if ((parser->flags & F_CONTENT_LENGTH) && parser->content_length > self->max_body_) return -1;
  return 0;
}

int RtspRequest::OnBody(llhttp_t* parser, const char* at, std::size_t length) {
  auto* self = Self(parser);
  if (length > self->max_body_ - self->body_.size()) return -1;
  self->body_.insert(self->body_.end(), at, at + length);
  return 0;
}

int RtspRequest::OnMessageComplete(llhttp_t* parser) {
  auto* self = Self(parser);
  self->method_ = llhttp_method_name(static_cast<llhttp_method_t>(parser->method));
  self->complete_ = true;
  return HPE_PAUSED;  // one request at a time; the rest of the bytes start the next one
}

std::size_t RtspRequest::AddData(const std::uint8_t* data, std::size_t length) {
  if (complete_ || has_error()) return 0;
  if (!start_line_done_) {
    // The protocol token ends the request line; llhttp 8 does not hand it out.
    for (std::size_t i = 0; i < length && !start_line_done_; ++i) {
      if (data[i] == '\n') {
        start_line_done_ = true;
        std::string line = start_line_;
        while (!line.empty() && (line.back() == '\r' || line.back() == ' ')) line.pop_back();
        // Only a known version is echoed; anything else is answered as RTSP.
        const auto space = line.rfind(' ');
        const std::string version = space == std::string::npos ? "" : line.substr(space + 1);
        if (version == "HTTP/1.0" || version == "HTTP/1.1") protocol_ = version;
      } else if (start_line_.size() < kMaxHeadBytes) {
        start_line_.push_back(static_cast<char>(data[i]));
      }
    }
  }
  const char* start = reinterpret_cast<const char*>(data);
  llhttp_errno_t result = llhttp_execute(&parser_, start, length);
  if (result == HPE_PAUSED_UPGRADE) {
    llhttp_resume_after_upgrade(&parser_);
    result = HPE_PAUSED;
  }
  if (result == HPE_OK) return length;
  if (result == HPE_PAUSED && complete_) {
    const char* position = llhttp_get_error_pos(&parser_);
    if (!position) return length;
    return static_cast<std::size_t>(position - start);
  }
  error_ = llhttp_errno_name(result);
  if (error_.empty()) error_ = "HPE_UNKNOWN";
  return length;
}

const char* RtspRequest::GetHeader(const char* name) const {
  for (const auto& [header, value] : headers_) {
    if (header == name) return value.c_str();
  }
  return nullptr;
}

std::string RtspRequest::AllHeaders() const {
  std::string text;
  for (const auto& [header, value] : headers_) text += header + ": " + value + "\n";
  return text;
}

}  // namespace zephcastlane::airplay_core
