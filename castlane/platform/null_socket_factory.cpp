#include "platform/null_socket_factory.h"

#include "platform/result_codes.h"

namespace zephcc::platform {

std::uint32_t NullSocketFactory::Connect(const SocketConnectRequest& request,
                                         std::unique_ptr<ISocketConnection>* out) {
  if (out == nullptr || request.host.empty() || request.port == 0) return kResultInvalidArgument;
  out->reset();
  return kResultUnsupported;
}

}  // namespace zephcc::platform
