// Moves 256 KiB messages through a ChaCha20-Poly1305 channel pair over loopback and, in the
// same run, the same bytes through a bare TCP socket pair, and prints the throughput ratio.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <thread>

#include <asio/read.hpp>
#include <asio/write.hpp>

#include "base/crypto/session/message_decryptor_openssl.h"
#include "base/crypto/session/message_encryptor_openssl.h"
#include "base/net/network_channel_proxy.h"
#include "channel_test_support.h"

namespace {

using Clock = std::chrono::steady_clock;
using castlane::testing::CollectingDelegate;
using castlane::testing::IoThread;
using castlane::testing::RecordingListener;

constexpr std::size_t kMessageSize = 256 * 1024;
int kMessages = 2000;

void installCipher(base::NetworkChannel& channel, std::uint8_t sendIv, std::uint8_t receiveIv) {
  const base::ByteArray key(32, 0x5C);
  channel.setEncryptor(base::MessageEncryptorOpenssl::createForChaCha20Poly1305(
      key, base::ByteArray(12, sendIv)));
  channel.setDecryptor(base::MessageDecryptorOpenssl::createForChaCha20Poly1305(
      key, base::ByteArray(12, receiveIv)));
}

// Counts deliveries without keeping them.
class CountingListener : public RecordingListener {
 public:
  void onMessageReceived(const base::ByteArray&) override {
    waiter.update([&] { ++count; });
  }
  int count = 0;
};

double channelSeconds() {
  IoThread io;
  CollectingDelegate delegate;
  RecordingListener senderListener;
  CountingListener receiverListener;
  std::unique_ptr<base::NetworkServer> server;
  std::unique_ptr<base::NetworkChannel> sender;
  io.call([&] {
    server = std::make_unique<base::NetworkServer>(io.io(), io.runner());
    server->start(0, &delegate, false);
    sender = std::make_unique<base::NetworkChannel>(io.io(), io.runner());
    sender->setListener(&senderListener);
    sender->connect(u"127.0.0.1", server->portVideo(), server->portVideo());
    return 0;
  });
  delegate.waitChannels(1);
  auto receiver = delegate.take(0);
  senderListener.waiter.waitFor([&] { return senderListener.connected == 1; });
  io.call([&] {
    // As the session owners do: no Nagle delay on the tail of each frame.
    sender->setNoDelay(true);
    receiver->setNoDelay(true);
    installCipher(*sender, 1, 2);
    installCipher(*receiver, 2, 1);
    receiver->setListener(&receiverListener);
    receiver->resume();
    sender->resume();
    return 0;
  });

  auto proxy = sender->channelProxy();
  const auto start = Clock::now();
  for (int i = 0; i < kMessages; ++i) proxy->send(base::ByteArray(kMessageSize, 0x42));
  receiverListener.waiter.waitFor([&] { return receiverListener.count == kMessages; },
                                  std::chrono::minutes(5));
  const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
  io.call([&] {
    sender.reset();
    receiver.reset();
    server.reset();
    return 0;
  });
  return seconds;
}

double bareSocketSeconds() {
  asio::io_context io;
  asio::ip::tcp::acceptor acceptor(io, {asio::ip::address_v4::loopback(), 0});
  asio::ip::tcp::socket writer(io);
  writer.connect(acceptor.local_endpoint());
  asio::ip::tcp::socket reader = acceptor.accept();
  writer.set_option(asio::ip::tcp::no_delay(true));
  const auto start = Clock::now();
  std::thread sending([&] {
    const base::ByteArray message(kMessageSize, 0x42);
    for (int i = 0; i < kMessages; ++i) asio::write(writer, asio::buffer(message));
  });
  base::ByteArray received(kMessageSize);
  for (int i = 0; i < kMessages; ++i) asio::read(reader, asio::buffer(received));
  const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
  sending.join();
  return seconds;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc > 1) kMessages = std::atoi(argv[1]);
  const double megabytes = double(kMessageSize) * kMessages / (1024.0 * 1024.0);
  const double bare = bareSocketSeconds();
  const double channel = channelSeconds();
  std::printf("%d messages of 256 KiB (%.0f MiB)\n", kMessages, megabytes);
  std::printf("bare socket copy:          %8.1f MiB/s\n", megabytes / bare);
  std::printf("encrypted channel pair:    %8.1f MiB/s\n", megabytes / channel);
  std::printf("channel time / bare time:  %8.2f\n", channel / bare);
  return 0;
}
