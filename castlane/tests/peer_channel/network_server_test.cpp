#include <gtest/gtest.h>

#include <sys/resource.h>

#include "base/net/net_time_scale.h"
#include "channel_test_support.h"

namespace base {
namespace {

using namespace std::chrono_literals;
using castlane::testing::CollectingDelegate;
using castlane::testing::IoThread;

class Server : public ::testing::Test {
 protected:
  void TearDown() override {
    io.call([&] {
      server.reset();
      return 0;
    });
    setNetSecondForTesting(1s);
  }
  void start(std::uint16_t port, bool raw) {
    io.call([&] {
      server = std::make_unique<NetworkServer>(io.io(), io.runner());
      server->setToken("tok");
      delegate.runner = io.runner();
      EXPECT_TRUE(server->start(port, &delegate, raw));
      return 0;
    });
  }
  asio::ip::tcp::endpoint endpoint() {
    return {asio::ip::address_v4::loopback(), server->portVideo()};
  }

  IoThread io;
  CollectingDelegate delegate;
  std::unique_ptr<NetworkServer> server;
  asio::io_context clientIo;
};

TEST_F(Server, ATakenPortIsSkippedForTheNextFreeOne) {
  asio::ip::tcp::acceptor taken(clientIo, {asio::ip::tcp::v4(), 0});
  const std::uint16_t takenPort = taken.local_endpoint().port();
  start(takenPort, true);
  EXPECT_NE(server->portVideo(), takenPort);
  asio::ip::tcp::socket client(clientIo);
  client.connect(endpoint());
  EXPECT_TRUE(delegate.waiter.waitFor([&] { return delegate.sockets.size() == 1; }));
}

TEST_F(Server, RawModeHandsSocketsOverOnTheIoThreadWithoutADeadline) {
  setNetSecondForTesting(1ms);
  start(0, true);
  asio::ip::tcp::socket a(clientIo), b(clientIo);
  a.connect(endpoint());
  b.connect(endpoint());
  ASSERT_TRUE(delegate.waiter.waitFor([&] { return delegate.sockets.size() == 2; }));
  // A round trip through the worker lets a (wrong) deadline report arrive first.
  io.call([] { return 0; });
  std::lock_guard lock(delegate.waiter.mutex());
  EXPECT_EQ(delegate.socketsOffThread, 0);
  EXPECT_TRUE(delegate.timeouts.empty());
  EXPECT_TRUE(delegate.channels.empty());
}

TEST_F(Server, NoConnectionWithinTheDeadlineIsReportedOnceWithTheToken) {
  setNetSecondForTesting(10ms);
  start(0, false);
  ASSERT_TRUE(delegate.waiter.waitFor([&] { return delegate.timeouts.size() == 1; }));
  EXPECT_EQ(delegate.timeouts.front(), "tok");
  // Still listening: a late client is delivered as a channel.
  asio::ip::tcp::socket client(clientIo);
  client.connect(endpoint());
  ASSERT_TRUE(delegate.waitChannels(1));
  std::lock_guard lock(delegate.waiter.mutex());
  EXPECT_EQ(delegate.timeouts.size(), 1u);
}

TEST_F(Server, AnEarlyConnectionCancelsTheDeadline) {
  setNetSecondForTesting(20s);  // far away, but the wait still runs
  start(0, false);
  asio::ip::tcp::socket client(clientIo);
  client.connect(endpoint());
  ASSERT_TRUE(delegate.waitChannels(1));
  EXPECT_EQ(delegate.take(0)->token(), "tok");
}

TEST_F(Server, ReconnectDeliveryGoesFirstWithItsValue) {
  start(0, false);
  io.call([&] {
    server->setReconnectInfo(true, false, true, "code", 7, "1.2.3.4");
    EXPECT_TRUE(server->getReconnectState());
    EXPECT_TRUE(server->getReconnectPolicy());
    server->startReconnectThread();
    server->startReconnectThread();
    server->stopReconnectThread();
    return 0;
  });
  asio::ip::tcp::socket a(clientIo), b(clientIo);
  a.connect(endpoint());
  ASSERT_TRUE(delegate.waitChannels(1));
  b.connect(endpoint());
  ASSERT_TRUE(delegate.waitChannels(2));
  std::lock_guard lock(delegate.waiter.mutex());
  EXPECT_EQ(delegate.reconnectValues, std::vector<std::uint32_t>{7});
  EXPECT_FALSE(server->getReconnectState());
  EXPECT_EQ(server->getRemoteCode(), "code");
  EXPECT_EQ(server->getRemotePublicIp(), "1.2.3.4");
}

TEST_F(Server, WithNoDescriptorLeftStartFailsAfterOnePassOverThePorts) {
  rlimit limit{};
  ASSERT_EQ(getrlimit(RLIMIT_NOFILE, &limit), 0);
  rlimit none = limit;
  none.rlim_cur = 0;  // no new descriptor: every port's socket fails to open
  const bool started = io.call([&] {
    server = std::make_unique<NetworkServer>(io.io(), io.runner());
    EXPECT_EQ(setrlimit(RLIMIT_NOFILE, &none), 0);
    const bool result = server->start(5000, &delegate, false);
    setrlimit(RLIMIT_NOFILE, &limit);
    return result;
  });
  EXPECT_FALSE(started);
}

TEST_F(Server, NothingReachesTheDelegateAfterStop) {
  start(0, false);
  asio::ip::tcp::socket client(clientIo);
  // Connected (the kernel completes the handshake) and stopped within one worker task, so the
  // accept completion can only run after stop.
  io.call([&] {
    client.connect(endpoint());
    server->stop();
    return 0;
  });
  io.call([] { return 0; });
  io.call([] { return 0; });
  std::lock_guard lock(delegate.waiter.mutex());
  EXPECT_TRUE(delegate.channels.empty());
}

}  // namespace
}  // namespace base
