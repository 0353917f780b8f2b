#ifndef CASTLANE_PLATFORM_TCP_SOCKET_FACTORY_H
#define CASTLANE_PLATFORM_TCP_SOCKET_FACTORY_H

#include "platform/socket_factory.h"

namespace zephcc::platform {

// Connects over TCP to the first reachable host of the list, each attempt within the time
// limit. Every connection drives its socket on an I/O thread of its own.
class TcpSocketFactory final : public ISocketFactory {
 public:
  zephcc_result_e Connect(const SocketConnectRequest& request,
                          std::unique_ptr<ISocketConnection>* out) override;
};

}  // namespace zephcc::platform

#endif  // CASTLANE_PLATFORM_TCP_SOCKET_FACTORY_H
