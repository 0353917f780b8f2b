#ifndef CASTLANE_PLATFORM_TCP_SOCKET_CONNECTION_H
#define CASTLANE_PLATFORM_TCP_SOCKET_CONNECTION_H

#ifndef ASIO_STANDALONE
#define ASIO_STANDALONE
#endif

#include <asio/executor_work_guard.hpp>
#include <asio/io_context.hpp>
#include <asio/ip/tcp.hpp>
#include <mutex>
#include <optional>
#include <thread>

#include "platform/socket_factory.h"

namespace zephcc::platform {

// A TCP connection made by TcpSocketFactory. Every socket operation runs on the
// connection's I/O thread; callers of Write and Read wait for their operation, and Close
// cancels it, so a stalled peer can never hold a caller for good.
class TcpSocketConnection final : public ISocketConnection {
 public:
  TcpSocketConnection();
  TcpSocketConnection(const TcpSocketConnection&) = delete;
  TcpSocketConnection& operator=(const TcpSocketConnection&) = delete;
  ~TcpSocketConnection() override;

  // Tries one host on the calling thread; a zephcc_result_e number.
  zephcc_result_e ConnectTo(const std::string& host, const std::string& port,
                            std::uint32_t timeout_ms);
  // Hands the socket to the I/O thread after a successful ConnectTo.
  void StartIoThread();

  zephcc_result_e Write(const std::uint8_t* data, std::size_t length) override;
  zephcc_result_e Read(std::string* out) override;
  void Close() override;
  bool IsConnected() override;

 private:
  struct Completion;
  void CloseSocket();
  zephcc_result_e WaitFor(Completion& completion, bool transferred);

  asio::io_context io_;
  std::optional<asio::executor_work_guard<asio::io_context::executor_type>> work_guard_;
  asio::ip::tcp::socket socket_;
  std::mutex state_mutex_;
  bool connected_ = false;
  bool closed_ = false;
  std::mutex write_mutex_;
  std::mutex read_mutex_;
  std::mutex close_mutex_;
  std::thread io_thread_;
};

}  // namespace zephcc::platform

#endif  // CASTLANE_PLATFORM_TCP_SOCKET_CONNECTION_H
