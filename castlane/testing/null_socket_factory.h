#ifndef CASTLANE_TESTING_NULL_SOCKET_FACTORY_H
#define CASTLANE_TESTING_NULL_SOCKET_FACTORY_H

#include "platform/socket_factory.h"

namespace zephcc::platform {

// Refuses every connection (unsupported), for route logic that must not touch a network.
class NullSocketFactory final : public ISocketFactory {
 public:
  zephcc_result_e Connect(const SocketConnectRequest& request,
                          std::unique_ptr<ISocketConnection>* out) override;
};

}  // namespace zephcc::platform

#endif  // CASTLANE_TESTING_NULL_SOCKET_FACTORY_H
