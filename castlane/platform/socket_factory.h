#ifndef CASTLANE_PLATFORM_SOCKET_FACTORY_H
#define CASTLANE_PLATFORM_SOCKET_FACTORY_H

#include <cstdint>
#include <memory>
#include <string>

#include "zephcc/zephcc.h"

namespace zephcc::platform {

struct SocketConnectRequest {
  std::string host;  // one or more names or addresses separated by ';'
  std::uint16_t port = 0;
  std::uint32_t timeout_ms = 0;  // per attempt; 0 means 3000
};

// A connected byte stream with blocking, thread-safe operations. One Write and one Read
// may run at once from two threads; Close from any other thread ends both.
// Results are zephcc_result_e numbers.
class ISocketConnection {
 public:
  virtual ~ISocketConnection() = default;
  virtual zephcc_result_e Write(const std::uint8_t* data, std::size_t length) = 0;
  // Replaces *out with the next 1 to 4096 bytes.
  virtual zephcc_result_e Read(std::string* out) = 0;
  virtual void Close() = 0;
  virtual bool IsConnected() = 0;
};

class ISocketFactory {
 public:
  virtual ~ISocketFactory() = default;
  virtual zephcc_result_e Connect(const SocketConnectRequest& request,
                                  std::unique_ptr<ISocketConnection>* out) = 0;
};

}  // namespace zephcc::platform

#endif  // CASTLANE_PLATFORM_SOCKET_FACTORY_H
