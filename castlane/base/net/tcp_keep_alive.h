#ifndef CASTLANE_BASE_NET_TCP_KEEP_ALIVE_H
#define CASTLANE_BASE_NET_TCP_KEEP_ALIVE_H

#include <chrono>

namespace base {

// Switches the operating system's TCP keep-alive of `socket` on or off; when on, sets the idle
// time and probe interval (whole seconds, truncated) and 10 probes. True when every option set
// was accepted; stops at the first failure.
bool setTcpKeepAlive(int socket, bool enable, const std::chrono::milliseconds& idleTime,
                     const std::chrono::milliseconds& interval);

}  // namespace base

#endif  // CASTLANE_BASE_NET_TCP_KEEP_ALIVE_H
