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
  static asio::io_context acceptIo;
  static asio::ip::tcp::acceptor acceptor(acceptIo,
                                          {asio::ip::address_v4::loopback(), 0});
  base::MessageLoop loop;
  asio::io_context io;
  asio::ip::tcp::socket peer(io);
  peer.connect(acceptor.local_endpoint());
  asio::ip::tcp::socket accepted(io);
  acceptor.accept(accepted);

  CountingListener listener;
  {
    base::NetworkChannel channel(std::move(accepted), io, loop.taskRunner());
    channel.setListener(&listener);
    channel.resume();
    asio::write(peer, asio::buffer(data, size));
    peer.shutdown(asio::ip::tcp::socket::shutdown_send);
    io.run_for(std::chrono::seconds(2));
    require(listener.ends <= 1);
  }
  return 0;
}
