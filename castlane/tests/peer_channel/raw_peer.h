#ifndef CASTLANE_TESTS_PEER_CHANNEL_RAW_PEER_H
#define CASTLANE_TESTS_PEER_CHANNEL_RAW_PEER_H

#include <memory>

#include <asio/read.hpp>
#include <asio/write.hpp>

#include "channel_test_support.h"

namespace castlane::testing {

// A server-side channel on the worker thread, with a blocking raw socket on the test's side
// that writes and reads the wire bytes directly.
class RawPeerConnection {
 public:
  explicit RawPeerConnection(bool resume = true) {
    AcceptedChannel accepted = acceptRawPeer(io_, delegate_, peer);
    server_ = std::move(accepted.server);
    channel = std::move(accepted.channel);
    io_.call([&] {
      channel->setListener(&listener);
      if (resume) channel->resume();
      return 0;
    });
  }
  ~RawPeerConnection() {
    io_.call([&] {
      channel.reset();
      server_.reset();
      return 0;
    });
  }

  void write(const base::ByteArray& data) { asio::write(peer, asio::buffer(data)); }
  base::ByteArray read(std::size_t count) {
    base::ByteArray data(count);
    asio::read(peer, asio::buffer(data));
    return data;
  }
  template <typename F>
  auto onChannel(F f) {
    return io_.call(std::move(f));
  }

  RecordingListener listener;
  std::unique_ptr<base::NetworkChannel> channel;
  asio::io_context peerIo;
  asio::ip::tcp::socket peer{peerIo};

 private:
  IoThread io_;
  CollectingDelegate delegate_;
  std::unique_ptr<base::NetworkServer> server_;
};

inline base::ByteArray serviceMessage(int type, int flags, std::uint32_t length,
                                      const base::ByteArray& data) {
  base::ByteArray out{0x00, static_cast<std::uint8_t>(type), static_cast<std::uint8_t>(flags), 0,
                      0};
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<std::uint8_t>(length >> (8 * i)));
  out.insert(out.end(), data.begin(), data.end());
  return out;
}

}  // namespace castlane::testing

#endif  // CASTLANE_TESTS_PEER_CHANNEL_RAW_PEER_H
