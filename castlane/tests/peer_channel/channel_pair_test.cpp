#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <thread>

#include <asio/write.hpp>

#include "base/net/network_channel_proxy.h"
#include "channel_test_support.h"

namespace base {
namespace {

using namespace std::chrono_literals;
using castlane::testing::bytes;
using castlane::testing::CollectingDelegate;
using castlane::testing::IoThread;
using castlane::testing::RecordingListener;

// A client channel connected through a NetworkServer to its server-side channel, both on one
// worker thread of the asio type.
class ChannelPair : public ::testing::Test {
 protected:
  void SetUp() override {
    io.call([&] {
      server = std::make_unique<NetworkServer>(io.io(), io.runner());
      server->setToken("server-token");
      server->start(0, &delegate, false);
      client = std::make_unique<NetworkChannel>(io.io(), nullptr);
      client->setListener(&clientListener);
      return 0;
    });
  }
  void TearDown() override {
    io.call([&] {
      client.reset();
      served.reset();
      server.reset();
      return 0;
    });
  }

  void connect(const std::u16string& addresses = u"127.0.0.1") {
    io.call([&] {
      client->connect(addresses, server->portVideo(), server->portVideo());
      return 0;
    });
    ASSERT_TRUE(clientListener.waiter.waitFor([&] { return clientListener.connected == 1; }));
    ASSERT_TRUE(delegate.waitChannels(1));
    served = delegate.take(0);
    io.call([&] {
      served->setListener(&serverListener);
      served->resume();
      client->resume();
      return 0;
    });
  }

  void sendFromClient(const ByteArray& message) {
    io.call([&] {
      client->send(ByteArray(message), false);
      return 0;
    });
  }

  IoThread io;
  CollectingDelegate delegate;
  std::unique_ptr<NetworkServer> server;
  std::unique_ptr<NetworkChannel> client;
  std::unique_ptr<NetworkChannel> served;
  RecordingListener clientListener;
  RecordingListener serverListener;
};

TEST_F(ChannelPair, MessagesFlowBothWaysInOrderAndEachWriteIsReported) {
  connect();
  EXPECT_EQ(served->token(), "server-token");
  EXPECT_EQ(client->channelTaskRunner(), nullptr);
  EXPECT_EQ(served->channelTaskRunner(), io.runner());
  for (int i = 0; i < 20; ++i) sendFromClient(bytes({i, i + 1}));
  io.call([&] {
    served->send(bytes({'o', 'k'}), false);
    return 0;
  });
  ASSERT_TRUE(serverListener.waitMessages(20));
  ASSERT_TRUE(clientListener.waitMessages(1));
  const auto received = serverListener.messagesSoFar();
  for (int i = 0; i < 20; ++i) EXPECT_EQ(received[i], bytes({i, i + 1}));
  EXPECT_EQ(clientListener.messagesSoFar().front(), bytes({'o', 'k'}));
  EXPECT_TRUE(clientListener.waiter.waitFor([&] { return clientListener.written == 20; }));
}

TEST_F(ChannelPair, ConnectMovesOnThroughTheListIncludingAnEmptyAddress) {
  // The server listens on IPv4 only, so ::1 is refused and the next addresses are tried.
  connect(u"::1;;127.0.0.1");
  sendFromClient(bytes({1}));
  EXPECT_TRUE(serverListener.waitMessages(1));
  // A connected channel ignores a second connect.
  io.call([&] {
    client->connect(u"::1", 1, 1);
    return 0;
  });
  sendFromClient(bytes({2}));
  EXPECT_TRUE(serverListener.waitMessages(2));
}

TEST_F(ChannelPair, EmptyOrRefusedListsEndOnceWithConnectFailed) {
  for (const std::u16string list : {u"", u"::1", u"::1;::1"}) {
    RecordingListener listener;
    auto channel = io.call([&] {
      auto c = std::make_unique<NetworkChannel>(io.io(), nullptr);
      c->setListener(&listener);
      c->connect(list, server->portVideo(), 4242);
      return c;
    });
    ASSERT_TRUE(listener.waitDisconnect());
    EXPECT_EQ(listener.disconnectsSoFar(),
              std::vector<NetworkChannel::ErrorCode>{NetworkChannel::CONNECT_FAILED});
    io.call([&] {
      channel.reset();
      return 0;
    });
  }
}

TEST_F(ChannelPair, EndOfAFinishedHandshakeAsksForReconnectUnlessTheDisconnectFlagIsSet) {
  connect();
  io.call([&] {
    served->setHandShakeFinish(true);
    client->setHandShakeFinish(true);
    client->setDisconnectFlag(true);
    return 0;
  });
  io.call([&] {
    client->disconnect();
    return 0;
  });
  ASSERT_TRUE(serverListener.waiter.waitFor([&] { return serverListener.reconnectRequests == 1; }));
  EXPECT_EQ(serverListener.reconnectToken, "server-token");
  EXPECT_TRUE(serverListener.disconnectsSoFar().empty());
  // Messages sent while a reconnect is pending are dropped; no second end is reported.
  io.call([&] {
    EXPECT_TRUE(served->isReconnect());
    served->send(bytes({1}), false);
    return 0;
  });
  EXPECT_TRUE(clientListener.disconnectsSoFar().empty());
}

TEST_F(ChannelPair, ClientReconnectsAfterARequestAndReadsAgain) {
  connect();
  io.call([&] {
    client->setHandShakeFinish(true);
    served.reset();
    return 0;
  });
  ASSERT_TRUE(clientListener.waiter.waitFor([&] { return clientListener.reconnectRequests == 1; }));
  io.call([&] {
    EXPECT_FALSE(client->isConnected());
    client->connect(u"127.0.0.1", server->portVideo(), server->portVideo());
    return 0;
  });
  ASSERT_TRUE(clientListener.waiter.waitFor([&] { return clientListener.reconnected == 1; }));
  ASSERT_TRUE(delegate.waitChannels(2));
  served = delegate.take(1);
  io.call([&] {
    served->setListener(&serverListener);
    served->resume();
    served->send(bytes({'b', 'a', 'c', 'k'}), false);
    return 0;
  });
  ASSERT_TRUE(clientListener.waitMessages(1));
  EXPECT_EQ(clientListener.messagesSoFar().front(), bytes({'b', 'a', 'c', 'k'}));
  EXPECT_EQ(clientListener.connected, 1);
}

TEST_F(ChannelPair, ALengthPrefixCutOffByTheLostConnectionDoesNotPrefixTheNextOne) {
  // A raw listener on the test's side: the first connection ends after half a length prefix.
  asio::io_context peerIo;
  asio::ip::tcp::acceptor acceptor(peerIo, {asio::ip::make_address("127.0.0.1"), 0});
  const std::uint16_t port = acceptor.local_endpoint().port();
  io.call([&] {
    client->connect(u"127.0.0.1", port, port);
    return 0;
  });
  asio::ip::tcp::socket first(peerIo);
  acceptor.accept(first);
  ASSERT_TRUE(clientListener.waiter.waitFor([&] { return clientListener.connected == 1; }));
  io.call([&] {
    client->setHandShakeFinish(true);
    client->resume();
    return 0;
  });
  asio::write(first, asio::buffer(bytes({0x80})));
  first.close();
  ASSERT_TRUE(clientListener.waiter.waitFor([&] { return clientListener.reconnectRequests == 1; }));

  io.call([&] {
    client->connect(u"127.0.0.1", port, port);
    return 0;
  });
  asio::ip::tcp::socket second(peerIo);
  acceptor.accept(second);
  ASSERT_TRUE(clientListener.waiter.waitFor([&] { return clientListener.reconnected == 1; }));
  asio::write(second, asio::buffer(bytes({0x03, 'a', 'b', 'c'})));
  ASSERT_TRUE(clientListener.waitMessages(1));
  EXPECT_EQ(clientListener.messagesSoFar().front(), bytes({'a', 'b', 'c'}));
}

TEST_F(ChannelPair, WritesQueuedWhenTheConnectionEndsDoNotHoldUpTheNextOne) {
  connect();
  io.call([&] {
    // The paused side holds the first message and reads no further, so the second stays in
    // flight and the third queued.
    served->pause();
    client->setHandShakeFinish(true);
    client->send(ByteArray(8 * 1024 * 1024, 0x33), false);
    client->send(ByteArray(8 * 1024 * 1024, 0x34), false);
    client->send(bytes({'o', 'l', 'd'}), false);
    return 0;
  });
  io.call([&] {
    served.reset();
    return 0;
  });
  ASSERT_TRUE(clientListener.waiter.waitFor([&] { return clientListener.reconnectRequests == 1; }));
  io.call([&] {
    client->connect(u"127.0.0.1", server->portVideo(), server->portVideo());
    return 0;
  });
  ASSERT_TRUE(clientListener.waiter.waitFor([&] { return clientListener.reconnected == 1; }));
  ASSERT_TRUE(delegate.waitChannels(2));
  RecordingListener freshListener;
  auto fresh = delegate.take(1);
  io.call([&] {
    fresh->setListener(&freshListener);
    fresh->resume();
    client->send(bytes({'n', 'e', 'w'}), false);
    return 0;
  });
  ASSERT_TRUE(freshListener.waitMessages(1));
  EXPECT_EQ(freshListener.messagesSoFar().front(), bytes({'n', 'e', 'w'}));
  io.call([&] {
    fresh.reset();
    return 0;
  });
}

TEST_F(ChannelPair, CloseAfterWriteAsksTheOwnerToDeleteOnce) {
  connect();
  io.call([&] {
    served->send(bytes({1}), false);
    served->send(bytes({2}), true);
    return 0;
  });
  ASSERT_TRUE(serverListener.waiter.waitFor([&] { return serverListener.closeRequests == 1; }));
  EXPECT_EQ(serverListener.written, 2);
  EXPECT_TRUE(clientListener.waitMessages(2));
}

TEST_F(ChannelPair, DisconnectInsideTheListenerStopsDeliveryAtOnce) {
  serverListener.onMessage = [&](const ByteArray&) { served->disconnect(); };
  connect();
  sendFromClient(bytes({1}));
  sendFromClient(bytes({2}));
  ASSERT_TRUE(serverListener.waitMessages(1));
  ASSERT_TRUE(clientListener.waitDisconnect());
  EXPECT_EQ(serverListener.messagesSoFar().size(), 1u);
  EXPECT_TRUE(serverListener.disconnectsSoFar().empty());
}

TEST_F(ChannelPair, PauseAndResumeInsideTheListenerKeepsOneReadGoing) {
  // What a handshake does when it hands the channel to its next owner inside the delivery.
  serverListener.onMessage = [&](const ByteArray&) {
    served->pause();
    served->resume();
  };
  connect();
  for (int i = 1; i <= 20; ++i) sendFromClient(bytes({i, i, i}));
  ASSERT_TRUE(serverListener.waitMessages(20));
  const auto messages = serverListener.messagesSoFar();
  for (int i = 1; i <= 20; ++i) EXPECT_EQ(messages[i - 1], bytes({i, i, i}));
  EXPECT_TRUE(serverListener.disconnectsSoFar().empty());
}

TEST_F(ChannelPair, DestructionInsideTheListenerIsSafe) {
  std::unique_ptr<NetworkChannel>* owner = &served;
  serverListener.onMessage = [&](const ByteArray&) { owner->reset(); };
  connect();
  sendFromClient(bytes({1}));
  sendFromClient(bytes({2}));
  ASSERT_TRUE(clientListener.waitDisconnect());
  EXPECT_EQ(serverListener.messagesSoFar().size(), 1u);
}

TEST_F(ChannelPair, DisconnectFromAnotherThreadWaitsForTheRunningDelivery) {
  std::atomic<bool> inside{false};
  std::atomic<bool> release{false};
  std::vector<std::string> order;
  std::mutex orderLock;
  auto note = [&](std::string what) {
    std::lock_guard lock(orderLock);
    order.push_back(std::move(what));
  };
  serverListener.onMessage = [&](const ByteArray&) {
    inside = true;
    while (!release) std::this_thread::yield();
    note("delivery returned");
  };
  connect();
  sendFromClient(bytes({1}));
  while (!inside) std::this_thread::yield();
  std::thread other([&] {
    served->disconnect();
    note("disconnect returned");
  });
  std::this_thread::sleep_for(20ms);  // gives a wrong implementation time to return early
  release = true;
  other.join();
  ASSERT_EQ(order.size(), 2u);
  EXPECT_EQ(order[0], "delivery returned");
}

TEST_F(ChannelPair, ProxySendRacingTheChannelsDestructionOnAnotherThreadIsSafe) {
  // The channel's thread is held inside a delivery while another thread queues a message
  // through the proxy and destroys the channel; the proxy's posted step then runs while, or
  // after, the channel goes away. Several rounds, since the two threads' order varies.
  for (int round = 0; round < 24; ++round) {
    castlane::testing::Waiter gate;
    bool inside = false;
    bool sent = false;
    RecordingListener peerListener;
    RecordingListener servedListener;
    servedListener.onMessage = [&](const ByteArray&) {
      gate.update([&] { inside = true; });
      gate.waitFor([&] { return sent; });
    };
    auto peer = io.call([&] {
      auto channel = std::make_unique<NetworkChannel>(io.io(), nullptr);
      channel->setListener(&peerListener);
      channel->connect(u"127.0.0.1", server->portVideo(), server->portVideo());
      return channel;
    });
    ASSERT_TRUE(delegate.waitChannels(static_cast<std::size_t>(round) + 1));
    ASSERT_TRUE(peerListener.waiter.waitFor([&] { return peerListener.connected == 1; }));
    auto channel = delegate.take(static_cast<std::size_t>(round));
    auto proxy = channel->channelProxy();
    io.call([&] {
      channel->setListener(&servedListener);
      channel->resume();
      peer->resume();
      peer->send(bytes({1}), false);
      return 0;
    });
    ASSERT_TRUE(gate.waitFor([&] { return inside; }));
    proxy->send(bytes({'l', 'a', 't', 'e'}));
    gate.update([&] { sent = true; });
    channel.reset();  // waits for the delivery to return
    ASSERT_TRUE(peerListener.waitDisconnect());
    // The queued message goes out only if its step ran before the destruction began.
    const auto arrived = peerListener.messagesSoFar();
    EXPECT_LE(arrived.size(), 1u);
    if (!arrived.empty()) EXPECT_EQ(arrived.front(), bytes({'l', 'a', 't', 'e'}));
    proxy->send(bytes({'g', 'o', 'n', 'e'}));
    io.call([&] {
      peer.reset();
      return 0;
    });
  }
}

TEST_F(ChannelPair, ProxySendsFromOtherThreadsArriveInEachThreadsOrder) {
  connect();
  auto proxy = served->channelProxy();
  constexpr int kThreads = 3;
  constexpr int kPerThread = 200;
  std::vector<std::thread> senders;
  for (int t = 0; t < kThreads; ++t) {
    senders.emplace_back([proxy, t] {
      for (int i = 0; i < kPerThread; ++i)
        proxy->send(bytes({t, i & 0xFF, i >> 8}));
    });
  }
  for (auto& s : senders) s.join();
  ASSERT_TRUE(clientListener.waitMessages(kThreads * kPerThread));
  int next[kThreads] = {};
  for (const auto& m : clientListener.messagesSoFar()) {
    ASSERT_EQ(m.size(), 3u);
    EXPECT_EQ(m[1] | (m[2] << 8), next[m[0]]++);
  }
  // A proxy outlives its channel: later sends are accepted and never written.
  io.call([&] {
    served.reset();
    return 0;
  });
  proxy->send(bytes({9}));
  ASSERT_TRUE(clientListener.waitDisconnect());
  EXPECT_EQ(clientListener.messagesSoFar().size(), std::size_t(kThreads * kPerThread));
}

}  // namespace
}  // namespace base
