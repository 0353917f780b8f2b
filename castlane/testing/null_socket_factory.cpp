#include "testing/null_socket_factory.h"

#include "zephcc/zephcc.h"

namespace zephcc::platform {

zephcc_result_e NullSocketFactory::Connect(const SocketConnectRequest& request,
                                           std::unique_ptr<ISocketConnection>* out) {
  if (out == nullptr || request.host.empty() || request.port == 0)
    return ZEPHCC_RESULT_INVALID_ARGUMENT;
  out->reset();
  return ZEPHCC_RESULT_UNSUPPORTED;
}

}  // namespace zephcc::platform
