#include <gtest/gtest.h>

#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/socket.h>

#include <thread>

#include "base/net/net_time_scale.h"
#include "base/net/tcp_keep_alive.h"
#include "raw_peer.h"

namespace base {
namespace {

using namespace std::chrono_literals;
using castlane::testing::bytes;
using castlane::testing::RawPeerConnection;
using castlane::testing::serviceMessage;

// Timer seconds run at 50 ms here; waits that must not expire are kept long.
class ShortSeconds : public ::testing::Test {
 protected:
  void SetUp() override { setNetSecondForTesting(50ms); }
  void TearDown() override { setNetSecondForTesting(1s); }
};

using OwnKeepAlive = ShortSeconds;

TEST_F(OwnKeepAlive, PingsCarryTheCounterAndAMissingPongEndsTheConnection) {
  RawPeerConnection connection;
  ASSERT_TRUE(connection.onChannel(
      [&] { return connection.channel->setOwnKeepAlive(true, 1s, 60s); }));
  for (std::uint8_t counter = 0; counter < 3; ++counter) {
    const ByteArray data = bytes({0, 0, 0, counter});
    EXPECT_EQ(connection.read(13), serviceMessage(1, 1, 4, data)) << int(counter);
    connection.write(serviceMessage(1, 0, 4, data));
  }
  EXPECT_EQ(connection.read(13), serviceMessage(1, 1, 4, bytes({0, 0, 0, 3})));
  EXPECT_TRUE(connection.listener.disconnectsSoFar().empty());
  // Stay silent: the 60-second (3 s here) wait for the pong runs out.
  ASSERT_TRUE(connection.listener.waitDisconnect());
  EXPECT_EQ(connection.listener.disconnectsSoFar(),
            std::vector<NetworkChannel::ErrorCode>{NetworkChannel::SOCKET_TIMEOUT});
}

TEST_F(OwnKeepAlive, StalePongIsAProtocolError) {
  RawPeerConnection connection;
  connection.onChannel([&] { return connection.channel->setOwnKeepAlive(true, 1s, 60s); });
  EXPECT_EQ(connection.read(13), serviceMessage(1, 1, 4, bytes({0, 0, 0, 0})));
  connection.write(serviceMessage(1, 0, 4, bytes({0, 0, 0, 0})));
  EXPECT_EQ(connection.read(13), serviceMessage(1, 1, 4, bytes({0, 0, 0, 1})));
  connection.write(serviceMessage(1, 0, 4, bytes({0, 0, 0, 0})));
  ASSERT_TRUE(connection.listener.waitDisconnect());
  EXPECT_EQ(connection.listener.disconnectsSoFar(),
            std::vector<NetworkChannel::ErrorCode>{NetworkChannel::INVALID_PROTOCOL});
}

TEST_F(OwnKeepAlive, SettingsAreCheckedAndASecondStartIsRefused) {
  RawPeerConnection connection(false);
  connection.onChannel([&] {
    NetworkChannel& channel = *connection.channel;
    EXPECT_FALSE(channel.setOwnKeepAlive(false, 0s, 0s));
    EXPECT_FALSE(channel.setOwnKeepAlive(true, 301s, 60s));
    EXPECT_FALSE(channel.setOwnKeepAlive(true, 300s, 61s));
    EXPECT_FALSE(channel.setOwnKeepAlive(true, -1s, 1s));
    EXPECT_TRUE(channel.setOwnKeepAlive(true, 300s, 60s));
    EXPECT_FALSE(channel.setOwnKeepAlive(true, 10s, 10s));
    // The server timeout shares the timer: refused, but its value is kept.
    EXPECT_FALSE(channel.setServerTcpTimeout(20s));
    EXPECT_TRUE(channel.setOwnKeepAlive(false, 1s, 1s));
    EXPECT_FALSE(channel.setServerTcpTimeout(14s));
    EXPECT_FALSE(channel.setServerTcpTimeout(121s));
    EXPECT_TRUE(channel.setServerTcpTimeout(120s));
    return 0;
  });
}

TEST_F(OwnKeepAlive, DestructionOnAnotherThreadWhileTheTimerRunsIsSafe) {
  // Seconds of 1 ms keep the ping timer firing while another thread destroys the channel.
  setNetSecondForTesting(1ms);
  for (int round = 0; round < 30; ++round) {
    RawPeerConnection connection;
    connection.onChannel([&] { return connection.channel->setOwnKeepAlive(true, 1s, 60s); });
    castlane::testing::Waiter waiter;
    int answered = 0;
    std::thread answering([&] {
      try {
        for (;;) {
          ByteArray ping = connection.read(13);
          ping[2] = 0;  // the pong: same data, request flag cleared
          connection.write(ping);
          waiter.update([&] { ++answered; });
        }
      } catch (const std::exception&) {
        // The channel is gone.
      }
    });
    ASSERT_TRUE(waiter.waitFor([&] { return answered >= 5; }));
    connection.channel.reset();
    answering.join();
    EXPECT_TRUE(connection.listener.disconnectsSoFar().empty());
  }
}

using ServerTimeout = ShortSeconds;

TEST_F(ServerTimeout, PingsAreAnsweredAndSilenceEndsTheConnection) {
  RawPeerConnection connection;
  ASSERT_TRUE(connection.onChannel([&] { return connection.channel->setServerTcpTimeout(60s); }));
  for (std::uint8_t i = 0; i < 3; ++i) {
    connection.write(serviceMessage(1, 1, 1, bytes({i})));
    EXPECT_EQ(connection.read(10), serviceMessage(1, 0, 1, bytes({i})));
  }
  // User traffic does not count.
  connection.write(bytes({1, 'u'}));
  ASSERT_TRUE(connection.listener.waitDisconnect());
  EXPECT_EQ(connection.listener.disconnectsSoFar(),
            std::vector<NetworkChannel::ErrorCode>{NetworkChannel::SOCKET_TIMEOUT});
}

int intOption(int fd, int level, int name) {
  int value = -1;
  socklen_t size = sizeof(value);
  EXPECT_EQ(getsockopt(fd, level, name, &value, &size), 0);
  return value;
}

TEST(SocketOptions, ChannelOptionsReadBackFromItsSocket) {
  asio::io_context io;
  asio::ip::tcp::acceptor acceptor(io, {asio::ip::address_v4::loopback(), 0});
  asio::ip::tcp::socket client(io);
  client.connect(acceptor.local_endpoint());
  asio::ip::tcp::socket accepted = acceptor.accept();
  const int fd = accepted.native_handle();
  NetworkChannel channel(std::move(accepted), io, nullptr);

  EXPECT_TRUE(channel.setTcpKeepAlive(true, 1500ms, 2999ms));
  EXPECT_EQ(intOption(fd, SOL_SOCKET, SO_KEEPALIVE), 1);
  EXPECT_EQ(intOption(fd, IPPROTO_TCP, TCP_KEEPIDLE), 1);
  EXPECT_EQ(intOption(fd, IPPROTO_TCP, TCP_KEEPINTVL), 2);
  EXPECT_EQ(intOption(fd, IPPROTO_TCP, TCP_KEEPCNT), 10);

  EXPECT_TRUE(channel.setNoDelay(true));
  EXPECT_EQ(intOption(fd, IPPROTO_TCP, TCP_NODELAY), 1);
  EXPECT_TRUE(channel.setNoDelay(false));
  EXPECT_EQ(intOption(fd, IPPROTO_TCP, TCP_NODELAY), 0);
  EXPECT_TRUE(channel.setReadBufferSize(64 * 1024));
  EXPECT_GE(intOption(fd, SOL_SOCKET, SO_RCVBUF), 64 * 1024);  // Linux doubles it
  EXPECT_TRUE(channel.setWriteBufferSize(32 * 1024));
  EXPECT_GE(intOption(fd, SOL_SOCKET, SO_SNDBUF), 32 * 1024);

  EXPECT_EQ(channel.peerAddress(), u"127.0.0.1");
  channel.disconnect();
  EXPECT_FALSE(channel.setNoDelay(true));  // no open socket
  EXPECT_EQ(channel.peerAddress(), u"");
}

TEST(SocketOptions, TcpKeepAliveOnARawDescriptor) {
  const int fd = socket(AF_INET, SOCK_STREAM, 0);
  ASSERT_GE(fd, 0);
  EXPECT_TRUE(setTcpKeepAlive(fd, true, 1500ms, 2999ms));
  EXPECT_EQ(intOption(fd, SOL_SOCKET, SO_KEEPALIVE), 1);
  EXPECT_EQ(intOption(fd, IPPROTO_TCP, TCP_KEEPIDLE), 1);
  EXPECT_EQ(intOption(fd, IPPROTO_TCP, TCP_KEEPINTVL), 2);
  EXPECT_EQ(intOption(fd, IPPROTO_TCP, TCP_KEEPCNT), 10);

  EXPECT_TRUE(setTcpKeepAlive(fd, false, 0ms, 0ms));
  EXPECT_EQ(intOption(fd, SOL_SOCKET, SO_KEEPALIVE), 0);
  EXPECT_EQ(intOption(fd, IPPROTO_TCP, TCP_KEEPIDLE), 1);  // left as it was

  // Under a second truncates to 0, which Linux refuses for the idle time.
  EXPECT_FALSE(setTcpKeepAlive(fd, true, 999ms, 5000ms));
  close(fd);

  EXPECT_FALSE(setTcpKeepAlive(-1, true, 5000ms, 5000ms));
}

}  // namespace
}  // namespace base
