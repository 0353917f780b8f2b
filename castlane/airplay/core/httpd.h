// The HTTP/RTSP daemon: one thread accepts senders on the RTSP port, assembles their
// requests and writes the answers that the RTSP server makes.
#ifndef CASTLANE_AIRPLAY_CORE_HTTPD_H
#define CASTLANE_AIRPLAY_CORE_HTTPD_H

#include <array>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "airplay/core/core_logger.h"
#include "airplay/core/httpd_limits.h"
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
  // True once the connection holds a session; an idle one without is closed in time.
  bool (*conn_has_session)(void* connection) = nullptr;
  // The largest body a request may carry; nullptr leaves the request's own limit.
  std::size_t (*max_body)(const std::string& method, const std::string& url) = nullptr;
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
  using Clock = std::chrono::steady_clock;

  struct Slot {
    bool connected = false;
    bool close_requested = false;
    bool close_after_output = false;  // answered with "Connection: close"
    int fd = -1;
    void* owner = nullptr;
    std::vector<std::uint8_t> remote;
    std::unique_ptr<RtspRequest> request;
    std::string output;  // answer bytes the peer has not taken yet
    Clock::time_point request_deadline;  // while `request` holds part of a request
    Clock::time_point output_deadline;   // while `output` holds bytes
    Clock::time_point last_activity;
  };

  void Run();
  void Accept();
  void Receive(Slot& slot, int index);
  void HandleBytes(Slot& slot, int index, const std::uint8_t* data, std::size_t length);
  // Queues an answer and sends what the socket takes; closes a peer that does not read.
  void Queue(Slot& slot, const std::string& data);
  void Flush(Slot& slot);
  void CloseExpired(Clock::time_point now);
  Clock::time_point NextDeadline(Clock::time_point now) const;
  bool ClosesWhenIdle(const Slot& slot) const;
  int ConnectionsFrom(const std::vector<std::uint8_t>& remote) const;
  void CloseSlot(Slot& slot);
  void TakeCloseRequests();
  void Wake();
  // After a failed poll: a short pause that a stop ends at once.
  void PauseAfterPollFailure();

  const CoreLogger& logger_;
  HttpdCallbacks callbacks_;
  std::array<Slot, kMaxConnections> slots_;
  int open_connections_ = 0;

  HttpdLimits limits_;
  Clock::time_point accept_resume_{};  // accepting pauses while descriptors run out

  mutable std::mutex mutex_;  // guards running_ and stopped_
  std::condition_variable stop_requested_;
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
