#ifndef CASTLANE_TESTS_PEER_CHANNEL_HANDSHAKE_FIXTURE_H
#define CASTLANE_TESTS_PEER_CHANNEL_HANDSHAKE_FIXTURE_H

#include <array>
#include <atomic>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include <asio/connect.hpp>
#include <asio/read.hpp>
#include <asio/write.hpp>

#include "base/peer/server_authenticator.h"
#include "channel_test_support.h"
#include "session/wireless_shared/base_auth_transport.h"

namespace castlane::testing {

// The accepting side as the sessions build it: a NetworkServer on an asio worker that runs one
// ServerAuthenticator on each accepted channel and keeps the channel once it succeeded.
class HandshakeServer : public base::NetworkServer::Delegate,
                        public base::ServerAuthenticator::Delegate {
 public:
  struct Settings {
    base::User user;
    base::ByteArray privateKey;
    bool anonymous = false;
    base::ServerAuthenticator::ExtraneousInfo extraneous;
    std::optional<std::chrono::milliseconds> handshakeLimit;
    // The host: answers each question (on the worker, or later from anywhere).
    std::function<void(base::ServerAuthenticator::VerifyCallback, proto::internal::RequestEvent)>
        host;
    // Answers the first-contact question; none leaves it unanswered.
    std::function<std::optional<base::Authenticator::Result>(const base::Authenticator::UiInfo&)>
        baseInfo;
  };

  explicit HandshakeServer(Settings settings) : settings_(std::move(settings)) {
    io_.call([&] {
      server_ = std::make_unique<base::NetworkServer>(io_.io(), io_.runner());
      server_->start(0, this, false);
      return 0;
    });
  }
  ~HandshakeServer() override {
    io_.call([&] {
      server_.reset();
      authenticator_.reset();
      channel_.reset();
      return 0;
    });
  }

  std::uint16_t port() const { return server_->portVideo(); }

  // Ends the server side the way its owner does after a failure: the channel closes.
  void dropAuthenticator() {
    io_.call([&] {
      authenticator_.reset();
      return 0;
    });
  }

  // NetworkServer::Delegate, on the worker.
  void onNewConnection(std::unique_ptr<base::NetworkChannel> channel) override {
    authenticator_ = std::make_unique<base::ServerAuthenticator>(io_.runner(), this);
    auto& auth = *authenticator_;
    auth.setSessionUser(settings_.user);
    auth.setGuid("server-guid");
    if (!settings_.privateKey.empty()) auth.setPrivateKey(settings_.privateKey);
    if (settings_.anonymous) auth.setAnonymousAccess(base::ServerAuthenticator::ENABLE, 1);
    auth.setExtraneousInfo(settings_.extraneous);
    if (settings_.handshakeLimit) auth.setHandshakeLimit(*settings_.handshakeLimit);
    auth.bind_Ui_CallBack(
        [this](base::Authenticator::UiInfo info, base::Authenticator::ResultCallback answer) {
          waiter.update([&] { baseInfoQuestions.push_back(info.info); });
          if (!settings_.baseInfo) return;
          if (auto result = settings_.baseInfo(info)) answer(*result);
        });
    auth.start(std::move(channel), [this](base::Authenticator::ErrorCode code) {
      if (code == base::Authenticator::SUCCESS) {
        channel_ = authenticator_->takeChannel();
        channel_->setListener(&listener);
        channel_->setHandShakeFinish(true);
        channel_->resume();
      }
      waiter.update([&] { codes.push_back(code); });
    });
  }
  void onNewSocket(asio::ip::tcp::socket) override {}
  void onReconnectConnection(std::unique_ptr<base::NetworkChannel> channel,
                             std::uint32_t) override {
    onNewConnection(std::move(channel));
  }
  void onConnectTimeout(std::string) override {}

  // ServerAuthenticator::Delegate
  void onRequestEvent(base::ServerAuthenticator::VerifyCallback callback,
                      proto::internal::RequestEvent event) override {
    waiter.update([&] {
      events.push_back(event);
      lastCallback = callback;
    });
    if (settings_.host) settings_.host(std::move(callback), std::move(event));
  }
  void onRequestAnswered() override { ++answered; }

  bool waitCode() {
    return waiter.waitFor([&] { return !codes.empty(); });
  }
  std::vector<base::Authenticator::ErrorCode> codesSoFar() {
    std::lock_guard lock(waiter.mutex());
    return codes;
  }
  base::ServerAuthenticator::VerifyCallback storedCallback() {
    std::lock_guard lock(waiter.mutex());
    return lastCallback;
  }
  // Sends on the handed-over channel.
  void send(const base::ByteArray& message) {
    io_.call([&] {
      channel_->send(base::ByteArray(message), false);
      return 0;
    });
  }
  template <typename F>
  auto onWorker(F f) {
    return io_.call(std::move(f));
  }

  Waiter waiter;
  std::vector<base::Authenticator::ErrorCode> codes;
  std::vector<proto::internal::RequestEvent> events;
  std::vector<std::string> baseInfoQuestions;
  base::ServerAuthenticator::VerifyCallback lastCallback;
  std::atomic<int> answered{0};
  RecordingListener listener;

 private:
  Settings settings_;
  IoThread io_;
  std::unique_ptr<base::NetworkServer> server_;
  std::unique_ptr<base::ServerAuthenticator> authenticator_;
  std::unique_ptr<base::NetworkChannel> channel_;
};

// Records the outcome of a transport's Start and the questions its authenticator asks.
class TransportProbe {
 public:
  using Transport = zephcc::wireless_shared::BaseAuthTransport;

  Transport::Completion completion() {
    return [this](Transport::StartResult result) {
      waiter.update([&] { results.push_back(std::move(result)); });
    };
  }
  Transport::UiHandler uiHandler() {
    return [this](base::Authenticator::UiInfo info, base::Authenticator::ResultCallback answer) {
      waiter.update([&] {
        questions.push_back(info);
        answers.push_back(std::move(answer));
      });
    };
  }
  bool waitResult() {
    return waiter.waitFor([&] { return !results.empty(); });
  }
  bool waitQuestion() {
    return waiter.waitFor([&] { return !questions.empty(); });
  }
  std::vector<Transport::StartResult> resultsSoFar() {
    std::lock_guard lock(waiter.mutex());
    return results;
  }

  Waiter waiter;
  std::vector<Transport::StartResult> results;
  std::vector<base::Authenticator::UiInfo> questions;
  std::vector<base::Authenticator::ResultCallback> answers;
};

// A TCP relay on loopback that keeps every byte it passes on, both ways.
class Tap {
 public:
  explicit Tap(std::uint16_t upstreamPort) : upstreamPort_(upstreamPort) {
    acceptor_.open(asio::ip::tcp::v4());
    acceptor_.bind({asio::ip::address_v4::loopback(), 0});
    acceptor_.listen();
    port_ = acceptor_.local_endpoint().port();
    acceptor_.async_accept(downstream_, [this](const asio::error_code& error) {
      if (error) return;
      upstream_.async_connect({asio::ip::address_v4::loopback(), upstreamPort_},
                              [this](const asio::error_code& connectError) {
                                if (connectError) return;
                                pump(downstream_, upstream_, down_);
                                pump(upstream_, downstream_, up_);
                              });
    });
    thread_ = std::thread([this] { io_.run(); });
  }
  ~Tap() {
    asio::post(io_, [this] {
      asio::error_code ignored;
      acceptor_.close(ignored);
      downstream_.close(ignored);
      upstream_.close(ignored);
    });
    thread_.join();
  }
  std::uint16_t port() const { return port_; }
  // Everything seen so far in both directions.
  std::string seen() {
    std::lock_guard lock(mutex_);
    return seen_;
  }

 private:
  struct Direction {
    std::array<char, 65536> buffer{};
  };
  void pump(asio::ip::tcp::socket& from, asio::ip::tcp::socket& to, Direction& direction) {
    from.async_read_some(
        asio::buffer(direction.buffer),
        [this, &from, &to, &direction](const asio::error_code& error, std::size_t count) {
          asio::error_code ignored;
          if (error) {
            to.shutdown(asio::ip::tcp::socket::shutdown_send, ignored);
            return;
          }
          {
            std::lock_guard lock(mutex_);
            seen_.append(direction.buffer.data(), count);
          }
          asio::write(to, asio::buffer(direction.buffer.data(), count), ignored);
          pump(from, to, direction);
        });
  }

  std::uint16_t upstreamPort_;
  std::uint16_t port_ = 0;
  asio::io_context io_;
  asio::ip::tcp::acceptor acceptor_{io_};
  asio::ip::tcp::socket downstream_{io_};
  asio::ip::tcp::socket upstream_{io_};
  Direction down_;
  Direction up_;
  std::mutex mutex_;
  std::string seen_;
  std::thread thread_;
};

}  // namespace castlane::testing

#endif  // CASTLANE_TESTS_PEER_CHANNEL_HANDSHAKE_FIXTURE_H
