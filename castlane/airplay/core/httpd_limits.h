// What one peer of the HTTP/RTSP daemon may hold: time for a request, idle time, slots per
// address and unread answer bytes. Settings of the receiver, read when it starts.
#ifndef CASTLANE_AIRPLAY_CORE_HTTPD_LIMITS_H
#define CASTLANE_AIRPLAY_CORE_HTTPD_LIMITS_H

#include <chrono>
#include <cstddef>

namespace zephcastlane::airplay_core {

struct HttpdLimits {
  // From the first byte of a request to its last (head and body).
  std::chrono::milliseconds request_timeout{10'000};
  // A connection without a session that sends nothing for this long is closed.
  std::chrono::milliseconds idle_timeout{30'000};
  // Open connections one remote address may hold, of the daemon's 30.
  int connections_per_address = 4;
  // Answer bytes a peer has not read yet; beyond this its connection is closed.
  std::size_t max_pending_output = 1024 * 1024;
};

// The limits a daemon that starts now uses; InstallHttpdLimits replaces them for later
// starts (a deployment's settings, or a test's short times).
HttpdLimits InstalledHttpdLimits();
void InstallHttpdLimits(const HttpdLimits& limits);

}  // namespace zephcastlane::airplay_core

#endif  // CASTLANE_AIRPLAY_CORE_HTTPD_LIMITS_H
