#include "base/net/tcp_keep_alive.h"

#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/socket.h>

#include "base/log_msg.h"

namespace base {
namespace {

bool setIntOption(int socket, int level, int name, int value) {
  return setsockopt(socket, level, name, &value, sizeof(value)) == 0;
}

int wholeSeconds(const std::chrono::milliseconds& duration) {
  return static_cast<int>(duration.count() / 1000);
}

}  // namespace

bool setTcpKeepAlive(int socket, bool enable, const std::chrono::milliseconds& idleTime,
                     const std::chrono::milliseconds& interval) {
  if (!setIntOption(socket, SOL_SOCKET, SO_KEEPALIVE, enable ? 1 : 0)) {
    LOG(WARNING) << "setsockopt(SO_KEEPALIVE) failed";
    return false;
  }
  if (!enable) return true;
  if (!setIntOption(socket, IPPROTO_TCP, TCP_KEEPIDLE, wholeSeconds(idleTime))) {
    LOG(WARNING) << "setsockopt(TCP keepalive idle) failed";
    return false;
  }
  if (!setIntOption(socket, IPPROTO_TCP, TCP_KEEPINTVL, wholeSeconds(interval))) {
    LOG(WARNING) << "setsockopt(TCP_KEEPINTVL) failed";
    return false;
  }
  if (!setIntOption(socket, IPPROTO_TCP, TCP_KEEPCNT, 10)) {
    LOG(WARNING) << "setsockopt(TCP_KEEPCNT) failed";
    return false;
  }
  return true;
}

}  // namespace base
