// One HTTP/RTSP response, built as text: status line, headers, Content-Length and body.
#ifndef CASTLANE_AIRPLAY_CORE_RTSP_RESPONSE_H
#define CASTLANE_AIRPLAY_CORE_RTSP_RESPONSE_H

#include <cstddef>
#include <cstdint>
#include <string>

namespace zephcastlane::airplay_core {

class RtspResponse {
 public:
  RtspResponse(const std::string& protocol, int code, const std::string& message) {
    Init(protocol, code, message);
  }
  // Starts over with a new status line.
  void Init(const std::string& protocol, int code, const std::string& message);
  void AddHeader(const std::string& name, const std::string& value);
  void Finish(const std::uint8_t* body, std::size_t length);
  // Closes the connection after sending; a code other than -1 replaces the status and
  // drops the headers added so far.
  void SetDisconnect(int code, const std::string& message);
  bool disconnect() const { return disconnect_; }
  bool complete() const { return complete_; }
  const std::string& data() const { return data_; }

 private:
  std::string data_;
  std::size_t status_position_ = 0;
  bool complete_ = false;
  bool disconnect_ = false;
};

}  // namespace zephcastlane::airplay_core

#endif  // CASTLANE_AIRPLAY_CORE_RTSP_RESPONSE_H
