#include "airplay/core/rtsp_response.h"

namespace zephcastlane::airplay_core {

void RtspResponse::Init(const std::string& protocol, int code, const std::string& message) {
  data_ = protocol + " ";
  status_position_ = data_.size();
  data_ += std::to_string(static_cast<unsigned>(code)) + " " + message + "\r\n";
  complete_ = false;
}

void RtspResponse::AddHeader(const std::string& name, const std::string& value) {
  data_ += name + ": " + value + "\r\n";
}

void RtspResponse::Finish(const std::uint8_t* body, std::size_t length) {
  if (body && length > 0) {
    data_ += "Content-Length: " + std::to_string(length) + "\r\n\r\n";
    data_.append(reinterpret_cast<const char*>(body), length);
  } else {
    if (data_.find("Content-Type") != std::string::npos) data_ += "Content-Length: 0\r\n";
    data_ += "\r\n";
  }
  complete_ = true;
}

void RtspResponse::SetDisconnect(int code, const std::string& message) {
  disconnect_ = true;
  if (code != -1) {
    data_.resize(status_position_);
    data_ += std::to_string(static_cast<unsigned>(code)) + " " + message + "\r\n";
  }
  AddHeader("Connection", "close");
}

}  // namespace zephcastlane::airplay_core
