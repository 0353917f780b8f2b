// The HTTP/RTSP daemon: one thread accepts senders on the RTSP port, assembles their
// requests and writes the answers that the RTSP server makes.
#ifndef CASTLANE_AIRPLAY_CORE_HTTPD_H
#define CASTLANE_AIRPLAY_CORE_HTTPD_H

#include <array>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "airplay/core/core_logger.h"
#include "airplay/core/rtsp_request.h"
#include "airplay/core/rtsp_response.h"

namespace zephcastlane::airplay_core {

struct HttpdCallbacks {
  void* opaque = nullptr;
  // Returns the connection's owner data, or nullptr to refuse the connection.
  void* (*conn_init)(void* opaque, const std::uint8_t* local, int local_length,
                     const std::uint8_t* remote, int remote_length, std::uint32_t zone_id) = nullptr;
  // Handles one complete request; leaves `response` empty to answer nothing.
  void (*conn_request)(void* connection, const RtspRequest& request,
                       std::unique_ptr<RtspResponse>* response) = nullptr;
  void (*conn_destroy)(void* connection) = nullptr;
  bool (*conn_match)(void* connection, const char* key) = nullptr;
  void (*report_error)(void* opaque, int code) = nullptr;
};

class Httpd {
 public:
  static constexpr int kMaxConnections = 30;

  Httpd(const CoreLogger& logger, const HttpdCallbacks& callbacks);
  ~Httpd();
  Httpd(const Httpd&) = delete;
  Httpd& operator=(const Httpd&) = delete;

  // 1 started, 0 already running, -1 socket failure, -2 listen failure; writes the port.
  int Start(std::uint16_t* port);
  void Stop();
  bool IsRunning() const;
  // Marks the first connection whose owner matches the key for closing. Never waits for
  // the HTTP thread, so a callback running on a core thread may call it.
  void CloseMatchingClient(const std::string& key);

 private:
  struct Slot {
    bool connected = false;
    bool close_requested = false;
    int fd = -1;
    void* owner = nullptr;
    std::unique_ptr<RtspRequest> request;
  };

  void Run();
  void Accept();
  void Receive(Slot& slot, int index);
  bool HandleBytes(Slot& slot, int index, const std::uint8_t* data, std::size_t length);
  bool SendAll(int fd, const std::string& data);
  void CloseSlot(Slot& slot);
  void TakeCloseRequests();
  void Wake();

  const CoreLogger& logger_;
  HttpdCallbacks callbacks_;
  std::array<Slot, kMaxConnections> slots_;
  int open_connections_ = 0;

  mutable std::mutex mutex_;  // guards running_ and stopped_
  bool running_ = false;
  bool stopped_ = true;
  std::thread thread_;
  int listen_fd_ = -1;
  int wake_fd_ = -1;  // eventfd: stop and close requests end the wait at once

  std::mutex close_mutex_;  // guards close_keys_ only
  std::vector<std::string> close_keys_;
};

}  // namespace zephcastlane::airplay_core

#endif  // CASTLANE_AIRPLAY_CORE_HTTPD_H
