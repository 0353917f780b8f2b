#include "platform/tcp_socket_factory.h"

#include <string_view>
#include <vector>

#include "platform/tcp_socket_connection.h"
#include "zephcc/zephcc.h"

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

zephcc_result_e TcpSocketFactory::Connect(const SocketConnectRequest& request,
                                          std::unique_ptr<ISocketConnection>* out) {
  if (out == nullptr || request.host.empty() || request.port == 0)
    return ZEPHCC_RESULT_INVALID_ARGUMENT;
  out->reset();
  const std::vector<std::string> candidates = SplitHostList(request.host);
  if (candidates.empty()) return ZEPHCC_RESULT_INVALID_ARGUMENT;
  const std::uint32_t timeout_ms = request.timeout_ms != 0 ? request.timeout_ms : kDefaultTimeoutMs;
  const std::string port = std::to_string(request.port);

  auto connection = std::make_unique<TcpSocketConnection>();
  zephcc_result_e result = ZEPHCC_RESULT_IO_ERROR;
  for (const std::string& candidate : candidates) {
    result = connection->ConnectTo(candidate, port, timeout_ms);
    if (result == ZEPHCC_RESULT_OK) break;
  }
  if (result != ZEPHCC_RESULT_OK) return result;  // the connection closes its socket as it goes
  connection->StartIoThread();
  if (!connection->IsConnected()) return ZEPHCC_RESULT_IO_ERROR;
  *out = std::move(connection);
  return ZEPHCC_RESULT_OK;
}

}  // namespace zephcc::platform
