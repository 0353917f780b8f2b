#include "platform/tcp_socket_factory.h"

#include <string_view>
#include <vector>

#include "platform/result_codes.h"
#include "platform/tcp_socket_connection.h"

namespace zephcc::platform {

namespace {

constexpr std::uint32_t kDefaultTimeoutMs = 3000;
constexpr std::string_view kBlanks = " \t\n\v\f\r";

std::vector<std::string> SplitHostList(const std::string& hosts) {
  std::vector<std::string> candidates;
  std::string_view rest = hosts;
  for (;;) {
    const std::size_t separator = rest.find(';');
    std::string_view piece = rest.substr(0, separator);
    const std::size_t first = piece.find_first_not_of(kBlanks);
    if (first != std::string_view::npos) {
      const std::size_t last = piece.find_last_not_of(kBlanks);
      candidates.emplace_back(piece.substr(first, last - first + 1));
    }
    if (separator == std::string_view::npos) break;
    rest.remove_prefix(separator + 1);
  }
  return candidates;
}

}  // namespace

std::uint32_t TcpSocketFactory::Connect(const SocketConnectRequest& request,
                                        std::unique_ptr<ISocketConnection>* out) {
  if (out == nullptr || request.host.empty() || request.port == 0) return kResultInvalidArgument;
  out->reset();
  const std::vector<std::string> candidates = SplitHostList(request.host);
  if (candidates.empty()) return kResultInvalidArgument;
  const std::uint32_t timeout_ms = request.timeout_ms != 0 ? request.timeout_ms : kDefaultTimeoutMs;
  const std::string port = std::to_string(request.port);

  auto connection = std::make_unique<TcpSocketConnection>();
  std::uint32_t result = kResultIoError;
  for (const std::string& candidate : candidates) {
    result = connection->ConnectTo(candidate, port, timeout_ms);
    if (result == kResultOk) break;
  }
  if (result != kResultOk) return result;  // the connection closes its socket as it goes
  connection->StartIoThread();
  if (!connection->IsConnected()) return kResultIoError;
  *out = std::move(connection);
  return kResultOk;
}

}  // namespace zephcc::platform
