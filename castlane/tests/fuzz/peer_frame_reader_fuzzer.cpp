// Feeds arbitrary bytes, as a peer would send them, to a server-side network channel: length
// prefixes, user frames, service messages with keep-alive pings and pongs, then the end of the
// connection. The channel runs on this thread's I/O context until it has reported the end.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>

#include <asio/io_context.hpp>
#include <asio/ip/tcp.hpp>
#include <asio/write.hpp>

#include "base/message_loop.h"
#include "base/net/network_channel.h"
#include "base/net/service_header.h"
#include "loopback_pair.h"

namespace {

void require(bool condition) {
  if (!condition) std::abort();
}

class CountingListener : public base::NetworkChannel::Listener {
 public:
  int ends = 0;
  void onConnected() override {}
  void onDisconnected(base::NetworkChannel::ErrorCode) override { ++ends; }
  void onDisconnectedAndDelete() override {}
  void onReconnectRequested(proto::Encryption, base::ByteArray, base::ByteArray, base::ByteArray,
                            std::string) override {}
  void onReconnected() override {}
  void onMessageReceived(const base::ByteArray& message) override {
    require(!message.empty() && message.size() <= base::kMaxMessageSize);
  }
  void onMessageWritten(std::size_t) override {}
  void onNetSpeedReport(std::int64_t, std::int64_t) override {}
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  base::MessageLoop loop;
  asio::io_context io;
  castlane::testing::LoopbackPair pair(io);
  asio::ip::tcp::socket& peer = pair.peer;

  CountingListener listener;
  {
    base::NetworkChannel channel(std::move(pair.accepted), io, loop.taskRunner());
    channel.setListener(&listener);
    channel.resume();
    asio::write(peer, asio::buffer(data, size));
    peer.shutdown(asio::ip::tcp::socket::shutdown_send);
    io.run_for(std::chrono::seconds(2));
    require(listener.ends <= 1);
  }
  return 0;
}
