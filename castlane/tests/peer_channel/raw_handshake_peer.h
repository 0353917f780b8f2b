#ifndef CASTLANE_TESTS_PEER_CHANNEL_RAW_HANDSHAKE_PEER_H
#define CASTLANE_TESTS_PEER_CHANNEL_RAW_HANDSHAKE_PEER_H

#include <google/protobuf/message_lite.h>

#include <memory>
#include <vector>

#include <asio/read.hpp>
#include <asio/write.hpp>

#include "base/net/variable_size_reader.h"
#include "base/net/variable_size_writer.h"
#include "base/peer/authenticator.h"
#include "channel_test_support.h"

namespace castlane::testing {

// One end of the handshake on an asio worker, the other a blocking raw socket on the test's
// side that writes and reads plain frames: a scripted peer for either authenticator.
class RawHandshakePeer {
 public:
  // `makeAuthenticator` runs on the worker.
  template <typename Make>
  RawHandshakePeer(bool serverSide, Make makeAuthenticator) {
    if (serverSide) {
      AcceptedChannel accepted = acceptRawPeer(io_, delegate_, peer);
      server_ = std::move(accepted.server);
      channel_ = std::move(accepted.channel);
    } else {
      asio::ip::tcp::acceptor acceptor(peerIo, {asio::ip::address_v4::loopback(), 0});
      const std::uint16_t port = acceptor.local_endpoint().port();
      io_.call([&] {
        channel_ = std::make_unique<base::NetworkChannel>(io_.io(), io_.runner());
        channel_->setListener(&connectListener_);
        channel_->connect(u"127.0.0.1", port, 0);
        return 0;
      });
      acceptor.accept(peer);
      connectListener_.waiter.waitFor([&] { return connectListener_.connected == 1; });
    }
    io_.call([&] {
      channel_->setListener(nullptr);
      authenticator = makeAuthenticator(io_.runner());
      authenticator->start(std::move(channel_), [this](base::Authenticator::ErrorCode code) {
        waiter.update([&] { codes.push_back(code); });
      });
      return 0;
    });
  }
  ~RawHandshakePeer() {
    io_.call([&] {
      authenticator.reset();
      channel_.reset();
      server_.reset();
      return 0;
    });
  }

  void write(const google::protobuf::MessageLite& message) {
    const std::string body = message.SerializeAsString();
    const auto prefix =
        base::VariableSizeWriter::variableSize(static_cast<std::uint32_t>(body.size()));
    asio::write(peer, asio::buffer(prefix.bytes.data(), prefix.size));
    asio::write(peer, asio::buffer(body));
  }
  // The next frame's body; false when the connection ended first.
  bool read(std::string& body) {
    base::VariableSizeReader reader;
    asio::error_code error;
    std::optional<std::uint32_t> size;
    while (!size) {
      asio::read(peer, asio::buffer(reader.buffer(), 1), error);
      if (error) return false;
      size = reader.messageSize();
    }
    body.assign(*size, '\0');
    asio::read(peer, asio::buffer(body), error);
    return !error;
  }
  template <typename Message>
  Message readMessage() {
    std::string body;
    Message message;
    if (read(body)) message.ParseFromString(body);
    return message;
  }
  bool waitCode() {
    return waiter.waitFor([&] { return !codes.empty(); });
  }
  std::vector<base::Authenticator::ErrorCode> codesSoFar() {
    std::lock_guard lock(waiter.mutex());
    return codes;
  }
  template <typename F>
  auto onWorker(F f) {
    return io_.call(std::move(f));
  }

  asio::io_context peerIo;
  asio::ip::tcp::socket peer{peerIo};
  std::unique_ptr<base::Authenticator> authenticator;
  Waiter waiter;
  std::vector<base::Authenticator::ErrorCode> codes;

 private:
  IoThread io_;
  CollectingDelegate delegate_;
  RecordingListener connectListener_;
  std::unique_ptr<base::NetworkServer> server_;
  std::unique_ptr<base::NetworkChannel> channel_;
};

}  // namespace castlane::testing

#endif  // CASTLANE_TESTS_PEER_CHANNEL_RAW_HANDSHAKE_PEER_H
