#include <arpa/inet.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <future>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "testing/null_socket_factory.h"
#include "platform/tcp_socket_factory.h"
#include "testsupport/deadline.h"
#include "testsupport/loopback_services.h"
#include "zephcc/zephcc.h"

namespace zephcc::platform {
namespace {

using namespace std::chrono_literals;

// A file descriptor closed with the object.
class Fd {
 public:
  explicit Fd(int fd = -1) : fd_(fd) {}
  Fd(Fd&& other) noexcept : fd_(std::exchange(other.fd_, -1)) {}
  Fd& operator=(Fd&& other) noexcept {
    std::swap(fd_, other.fd_);
    return *this;
  }
  ~Fd() {
    if (fd_ >= 0) close(fd_);
  }
  int get() const { return fd_; }

 private:
  int fd_;
};

sockaddr_in Loopback(std::uint16_t port) {
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_port = htons(port);
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  return address;
}

// A TCP listener on 127.0.0.1 with the given backlog.
class LoopbackListener {
 public:
  explicit LoopbackListener(int backlog = 8) : fd_(socket(AF_INET, SOCK_STREAM, 0)) {
    sockaddr_in address = Loopback(0);
    EXPECT_EQ(bind(fd_.get(), reinterpret_cast<sockaddr*>(&address), sizeof(address)), 0);
    EXPECT_EQ(listen(fd_.get(), backlog), 0);
    socklen_t length = sizeof(address);
    getsockname(fd_.get(), reinterpret_cast<sockaddr*>(&address), &length);
    port_ = ntohs(address.sin_port);
  }
  std::uint16_t port() const { return port_; }
  Fd Accept() { return Fd(accept(fd_.get(), nullptr, nullptr)); }

 private:
  Fd fd_;
  std::uint16_t port_ = 0;
};

std::unique_ptr<ISocketConnection> ConnectTo(std::uint16_t port,
                                             const std::string& host = "127.0.0.1") {
  TcpSocketFactory factory;
  std::unique_ptr<ISocketConnection> connection;
  EXPECT_EQ(factory.Connect(SocketConnectRequest{host, port, 0}, &connection), ZEPHCC_RESULT_OK);
  return connection;
}

// Both factories refuse the same malformed requests and leave no connection behind when
// they connect nothing.
template <typename Factory>
class SocketFactoryContract : public ::testing::Test {
 protected:
  Factory factory_;
};

// A connection object that was in `out` before a refused Connect.
class Placeholder final : public ISocketConnection {
 public:
  zephcc_result_e Write(const std::uint8_t*, std::size_t) override { return ZEPHCC_RESULT_OK; }
  zephcc_result_e Read(std::string*) override { return ZEPHCC_RESULT_OK; }
  void Close() override {}
  bool IsConnected() override { return true; }
};

using Factories = ::testing::Types<TcpSocketFactory, NullSocketFactory>;
TYPED_TEST_SUITE(SocketFactoryContract, Factories);

TYPED_TEST(SocketFactoryContract, RefusesMalformedRequests) {
  std::unique_ptr<ISocketConnection> out;
  EXPECT_EQ(this->factory_.Connect(SocketConnectRequest{"127.0.0.1", 80, 0}, nullptr),
            ZEPHCC_RESULT_INVALID_ARGUMENT);
  EXPECT_EQ(this->factory_.Connect(SocketConnectRequest{"", 80, 0}, &out),
            ZEPHCC_RESULT_INVALID_ARGUMENT);
  out = std::make_unique<Placeholder>();
  EXPECT_EQ(this->factory_.Connect(SocketConnectRequest{"127.0.0.1", 0, 0}, &out),
            ZEPHCC_RESULT_INVALID_ARGUMENT);
  EXPECT_NE(out, nullptr) << "a refused request leaves out as it was";
}

TYPED_TEST(SocketFactoryContract, FailedConnectLeavesNoConnection) {
  std::unique_ptr<ISocketConnection> out = std::make_unique<Placeholder>();
  const std::uint32_t result = this->factory_.Connect(
      SocketConnectRequest{"127.0.0.1", zeph::testing::freeLoopbackPort(), 500}, &out);
  EXPECT_NE(result, ZEPHCC_RESULT_OK);
  EXPECT_EQ(out, nullptr);
}

TEST(NullSocketFactory, IsUnsupported) {
  NullSocketFactory factory;
  std::unique_ptr<ISocketConnection> out;
  EXPECT_EQ(factory.Connect(SocketConnectRequest{"127.0.0.1", 80, 0}, &out),
            ZEPHCC_RESULT_UNSUPPORTED);
}

TEST(TcpSocketFactory, HostListWithOnlySeparatorsIsRefused) {
  TcpSocketFactory factory;
  std::unique_ptr<ISocketConnection> out;
  EXPECT_EQ(factory.Connect(SocketConnectRequest{" ; ;\t", 80, 0}, &out),
            ZEPHCC_RESULT_INVALID_ARGUMENT);
}

TEST(TcpSocketFactory, RefusedPortFailsAtOnceNotAfterTheTimeLimit) {
  TcpSocketFactory factory;
  std::unique_ptr<ISocketConnection> out;
  // A connect that waited for the time limit would report 4, not 5.
  EXPECT_EQ(factory.Connect(
                SocketConnectRequest{"127.0.0.1", zeph::testing::freeLoopbackPort(), 20000}, &out),
            ZEPHCC_RESULT_IO_ERROR);
}

TEST(TcpSocketFactory, ConnectTimesOutAgainstAFullBacklog) {
  // A listener that never accepts, with its queue filled: the kernel drops further SYNs,
  // so a connect neither succeeds nor fails until the limit. Loopback only.
  LoopbackListener listener(0);
  std::vector<Fd> fillers;
  for (int i = 0; i < 16; ++i) {
    Fd client(socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK, 0));
    sockaddr_in address = Loopback(listener.port());
    connect(client.get(), reinterpret_cast<sockaddr*>(&address), sizeof(address));
    pollfd writable{client.get(), POLLOUT, 0};
    const bool completed = poll(&writable, 1, 200) == 1;
    fillers.push_back(std::move(client));
    if (!completed) break;
  }

  TcpSocketFactory factory;
  std::unique_ptr<ISocketConnection> out;
  const auto start = std::chrono::steady_clock::now();
  EXPECT_EQ(factory.Connect(SocketConnectRequest{"127.0.0.1", listener.port(), 300}, &out),
            ZEPHCC_RESULT_TIMEOUT);
  const auto elapsed = std::chrono::steady_clock::now() - start;
  EXPECT_GE(elapsed, 290ms);
  EXPECT_LT(elapsed, zeph::testing::allowed(2s));
  EXPECT_EQ(out, nullptr);
}

TEST(TcpSocketFactory, TriesHostsInOrderSkippingBlanks) {
  LoopbackListener listener;
  // ::1 is refused (the listener is IPv4 only); the empty entry is skipped.
  auto connection = ConnectTo(listener.port(), " ::1 ; ;  127.0.0.1\t");
  ASSERT_NE(connection, nullptr);
  EXPECT_TRUE(connection->IsConnected());
}

TEST(TcpSocketConnection, WritesAndReadsBothWays) {
  LoopbackListener listener;
  auto connection = ConnectTo(listener.port());
  ASSERT_NE(connection, nullptr);
  Fd peer = listener.Accept();

  const std::vector<std::uint8_t> megabyte(1 << 20, 0x5a);
  auto drained = std::async(std::launch::async, [&] {
    std::size_t total = 0;
    char buffer[65536];
    while (total < megabyte.size()) {
      const ssize_t count = recv(peer.get(), buffer, sizeof(buffer), 0);
      if (count <= 0) break;
      total += static_cast<std::size_t>(count);
    }
    return total;
  });
  EXPECT_EQ(connection->Write(megabyte.data(), megabyte.size()), ZEPHCC_RESULT_OK);
  EXPECT_EQ(drained.get(), megabyte.size());

  ASSERT_EQ(send(peer.get(), "hello", 5, 0), 5);
  std::string received;
  while (received.size() < 5) {
    std::string chunk;
    ASSERT_EQ(connection->Read(&chunk), ZEPHCC_RESULT_OK);
    EXPECT_LE(chunk.size(), 4096u);
    received += chunk;
  }
  EXPECT_EQ(received, "hello");

  EXPECT_EQ(connection->Write(nullptr, 1), ZEPHCC_RESULT_INVALID_ARGUMENT);
  EXPECT_EQ(connection->Write(megabyte.data(), 0), ZEPHCC_RESULT_INVALID_ARGUMENT);
  EXPECT_EQ(connection->Read(nullptr), ZEPHCC_RESULT_INVALID_ARGUMENT);
}

TEST(TcpSocketConnection, PeerCloseEndsTheStream) {
  LoopbackListener listener;
  auto connection = ConnectTo(listener.port());
  ASSERT_NE(connection, nullptr);
  listener.Accept();  // accepted and closed at once
  std::string out = "stale";
  EXPECT_EQ(connection->Read(&out), ZEPHCC_RESULT_IO_ERROR);
  EXPECT_TRUE(out.empty());
}

TEST(TcpSocketConnection, CloseUnblocksABlockedRead) {
  LoopbackListener listener;
  auto connection = ConnectTo(listener.port());
  ASSERT_NE(connection, nullptr);
  Fd peer = listener.Accept();  // says nothing

  auto read = std::async(std::launch::async, [&] {
    std::string out;
    return connection->Read(&out);
  });
  EXPECT_EQ(read.wait_for(200ms), std::future_status::timeout);
  connection->Close();
  ASSERT_EQ(read.wait_for(5s), std::future_status::ready);
  EXPECT_EQ(read.get(), ZEPHCC_RESULT_IO_ERROR);
}

TEST(TcpSocketConnection, CloseUnblocksAWriteTheReaderStalls) {
  LoopbackListener listener;
  auto connection = ConnectTo(listener.port());
  ASSERT_NE(connection, nullptr);
  Fd peer = listener.Accept();  // never reads

  const std::vector<std::uint8_t> flood(64u << 20, 1);
  auto write =
      std::async(std::launch::async, [&] { return connection->Write(flood.data(), flood.size()); });
  // Once bytes arrive the write is under way; far more than the socket buffers hold.
  ASSERT_TRUE(zeph::testing::waitUntil(
      [&] {
        int queued = 0;
        return ioctl(peer.get(), FIONREAD, &queued) == 0 && queued > 0;
      },
      5s));
  EXPECT_EQ(write.wait_for(100ms), std::future_status::timeout);
  connection->Close();
  ASSERT_EQ(write.wait_for(5s), std::future_status::ready);
  EXPECT_EQ(write.get(), ZEPHCC_RESULT_IO_ERROR);
}

TEST(TcpSocketConnection, ClosedConnectionRefusesEverything) {
  LoopbackListener listener;
  auto connection = ConnectTo(listener.port());
  ASSERT_NE(connection, nullptr);
  connection->Close();
  connection->Close();
  EXPECT_FALSE(connection->IsConnected());
  const std::uint8_t byte = 1;
  EXPECT_EQ(connection->Write(&byte, 1), ZEPHCC_RESULT_BAD_STATE);
  std::string out;
  EXPECT_EQ(connection->Read(&out), ZEPHCC_RESULT_BAD_STATE);
}

}  // namespace
}  // namespace zephcc::platform
