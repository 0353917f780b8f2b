#ifndef CASTLANE_TESTS_PEER_CHANNEL_CHANNEL_TEST_SUPPORT_H
#define CASTLANE_TESTS_PEER_CHANNEL_CHANNEL_TEST_SUPPORT_H

#include <chrono>
#include <condition_variable>
#include <functional>
#include <future>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include <asio/ip/tcp.hpp>

#include "base/message_loop.h"
#include "base/message_pump_for_asio.h"
#include "base/net/network_channel.h"
#include "base/net/network_server.h"
#include "base/task_runner.h"
#include "base/thread.h"
#include "testsupport/deadline.h"

namespace castlane::testing {

// A worker thread of the asio type on which channels and servers live, as in the sessions.
class IoThread {
 public:
  IoThread() { thread_.start(base::MessageLoop::ASIO); }
  ~IoThread() { thread_.stop(); }

  asio::io_context& io() { return thread_.messageLoop()->pumpAsio()->ioContext(); }
  std::shared_ptr<base::TaskRunner> runner() { return thread_.taskRunner(); }

  // Runs `f` on the worker and returns its result.
  template <typename F>
  auto call(F f) -> decltype(f()) {
    std::packaged_task<decltype(f())()> task(std::move(f));
    auto result = task.get_future();
    auto shared = std::make_shared<decltype(task)>(std::move(task));
    runner()->postTask([shared] { (*shared)(); });
    return result.get();
  }

 private:
  base::Thread thread_;
};

// Waits for conditions on state that other threads change under its lock.
class Waiter {
 public:
  template <typename F>
  void update(F f) {
    {
      std::lock_guard lock(mutex_);
      f();
    }
    changed_.notify_all();
  }
  // False when `done` did not come true within the hang guard.
  template <typename F>
  bool waitFor(F done, std::chrono::milliseconds limit = std::chrono::seconds(10)) {
    std::unique_lock lock(mutex_);
    return changed_.wait_for(lock, zeph::testing::allowed(limit), done);
  }
  std::mutex& mutex() { return mutex_; }

 private:
  std::mutex mutex_;
  std::condition_variable changed_;
};

// Records what a channel tells its listener; any thread may wait on it.
class RecordingListener : public base::NetworkChannel::Listener {
 public:
  Waiter waiter;
  std::vector<base::ByteArray> messages;
  std::vector<base::NetworkChannel::ErrorCode> disconnects;
  int connected = 0;
  int reconnectRequests = 0;
  int reconnected = 0;
  int written = 0;
  int closeRequests = 0;
  std::string reconnectToken;
  std::function<void(const base::ByteArray&)> onMessage;  // runs before recording

  void onConnected() override {
    waiter.update([&] { ++connected; });
  }
  void onDisconnected(base::NetworkChannel::ErrorCode code) override {
    waiter.update([&] { disconnects.push_back(code); });
  }
  void onDisconnectedAndDelete() override {
    waiter.update([&] { ++closeRequests; });
  }
  void onReconnectRequested(proto::Encryption, base::ByteArray, base::ByteArray, base::ByteArray,
                            std::string token) override {
    waiter.update([&] {
      ++reconnectRequests;
      reconnectToken = token;
    });
  }
  void onReconnected() override {
    waiter.update([&] { ++reconnected; });
  }
  void onMessageReceived(const base::ByteArray& message) override {
    base::ByteArray copy = message;  // the hook may destroy the channel that owns `message`
    if (onMessage) onMessage(copy);
    waiter.update([&] { messages.push_back(std::move(copy)); });
  }
  void onMessageWritten(std::size_t) override {
    waiter.update([&] { ++written; });
  }
  void onNetSpeedReport(std::int64_t, std::int64_t) override {}

  bool waitMessages(std::size_t count) {
    return waiter.waitFor([&] { return messages.size() >= count; });
  }
  bool waitDisconnect() {
    return waiter.waitFor([&] { return !disconnects.empty(); });
  }
  std::vector<base::NetworkChannel::ErrorCode> disconnectsSoFar() {
    std::lock_guard lock(waiter.mutex());
    return disconnects;
  }
  std::vector<base::ByteArray> messagesSoFar() {
    std::lock_guard lock(waiter.mutex());
    return messages;
  }
};

// Keeps what a server delivers.
class CollectingDelegate : public base::NetworkServer::Delegate {
 public:
  Waiter waiter;
  std::vector<std::unique_ptr<base::NetworkChannel>> channels;
  std::vector<asio::ip::tcp::socket> sockets;
  std::vector<std::uint32_t> reconnectValues;
  std::vector<std::string> timeouts;
  int socketsOffThread = 0;
  std::shared_ptr<base::TaskRunner> runner;

  void onNewConnection(std::unique_ptr<base::NetworkChannel> channel) override {
    waiter.update([&] { channels.push_back(std::move(channel)); });
  }
  void onNewSocket(asio::ip::tcp::socket socket) override {
    waiter.update([&] {
      if (runner && !runner->belongsToCurrentThread()) ++socketsOffThread;
      sockets.push_back(std::move(socket));
    });
  }
  void onReconnectConnection(std::unique_ptr<base::NetworkChannel> channel,
                             std::uint32_t value) override {
    waiter.update([&] {
      reconnectValues.push_back(value);
      channels.push_back(std::move(channel));
    });
  }
  void onConnectTimeout(std::string token) override {
    waiter.update([&] { timeouts.push_back(std::move(token)); });
  }

  bool waitChannels(std::size_t count) {
    return waiter.waitFor([&] { return channels.size() >= count; });
  }
  std::unique_ptr<base::NetworkChannel> take(std::size_t index) {
    std::lock_guard lock(waiter.mutex());
    return std::move(channels.at(index));
  }
};

// A channel-mode server on `io` with a raw socket connected to it: the server and the
// channel it accepted for `peer`.
struct AcceptedChannel {
  std::unique_ptr<base::NetworkServer> server;
  std::unique_ptr<base::NetworkChannel> channel;
};

inline AcceptedChannel acceptRawPeer(IoThread& io, CollectingDelegate& delegate,
                                     asio::ip::tcp::socket& peer) {
  AcceptedChannel accepted;
  accepted.server = io.call([&] {
    auto server = std::make_unique<base::NetworkServer>(io.io(), io.runner());
    server->start(0, &delegate, false);
    return server;
  });
  peer.connect({asio::ip::address_v4::loopback(), accepted.server->portVideo()});
  delegate.waitChannels(1);
  accepted.channel = delegate.take(0);
  return accepted;
}

inline base::ByteArray bytes(std::initializer_list<int> values) {
  base::ByteArray out;
  for (int v : values) out.push_back(static_cast<std::uint8_t>(v));
  return out;
}

}  // namespace castlane::testing

#endif  // CASTLANE_TESTS_PEER_CHANNEL_CHANNEL_TEST_SUPPORT_H
