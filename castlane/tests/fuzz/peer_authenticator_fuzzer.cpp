// Drives either end of the peer handshake with a script the fuzzer writes: messages received in
// whatever state the handshake is in, written-events, the host's answers and verdicts (with
// their posted steps run), the cancel flag, channel errors and a well-formed server key
// exchange in the 4096-bit group with arbitrary salt and B. The channel runs on an I/O context
// that is never run, so nothing but the script moves the handshake.
#include <fuzzer/FuzzedDataProvider.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>

#include <asio/io_context.hpp>
#include <asio/ip/tcp.hpp>

#include "base/crypto/session/key_pair.h"
#include "base/crypto/srp_constants.h"
#include "base/message_loop.h"
#include "base/net/network_channel.h"
#include "base/peer/client_authenticator.h"
#include "base/peer/server_authenticator.h"
#include "base/records/user.h"
#include "loopback_pair.h"

namespace {

void require(bool condition) {
  if (!condition) std::abort();
}

const base::User& storedUser() {
  static const base::User user = base::User::create(u"Fuzz", u"secret");
  return user;
}

const base::KeyPair& serverKey() {
  static const base::KeyPair pair = base::KeyPair::create(base::KeyPair::Type::X25519);
  return pair;
}

class Host : public base::ServerAuthenticator::Delegate {
 public:
  void onRequestEvent(base::ServerAuthenticator::VerifyCallback callback,
                      proto::internal::RequestEvent) override {
    verdict = std::move(callback);
  }
  void onRequestAnswered() override {}
  base::ServerAuthenticator::VerifyCallback verdict;
};

std::string bytesOf(const base::SrpBytes& bytes) {
  return std::string(reinterpret_cast<const char*>(bytes.data), bytes.size);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  FuzzedDataProvider input(data, size);

  base::MessageLoop loop;
  asio::io_context io;
  castlane::testing::LoopbackPair pair(io);
  auto channel =
      std::make_unique<base::NetworkChannel>(std::move(pair.accepted), io, loop.taskRunner());

  Host host;
  base::Authenticator::ResultCallback answer;
  int ends = 0;
  std::unique_ptr<base::Authenticator> authenticator;
  const bool serverSide = input.ConsumeBool();
  const bool withKey = input.ConsumeBool();
  if (serverSide) {
    auto server = std::make_unique<base::ServerAuthenticator>(loop.taskRunner(), &host);
    if (input.ConsumeBool()) server->setSessionUser(storedUser());
    if (withKey) {
      server->setPrivateKey(serverKey().privateKey());
      if (input.ConsumeBool()) server->setAnonymousAccess(base::ServerAuthenticator::ENABLE, 31);
    }
    base::ServerAuthenticator::ExtraneousInfo extraneous;
    extraneous.askHost = input.ConsumeBool();
    server->setExtraneousInfo(extraneous);
    authenticator = std::move(server);
  } else {
    auto client = std::make_unique<base::ClientAuthenticator>(loop.taskRunner());
    base::ClientConfig config;
    config.userName = u"Fuzz";
    config.password = u"secret";
    config.isDirectConnect = input.ConsumeBool();
    client->setConifg(config);
    client->setIdentify(input.ConsumeBool() ? proto::IDENTIFY_ANONYMOUS : proto::IDENTIFY_SRP);
    if (withKey) client->setPeerPublicKey(serverKey().publicKey());
    authenticator = std::move(client);
  }
  authenticator->bind_Ui_CallBack(
      [&](base::Authenticator::UiInfo, base::Authenticator::ResultCallback callback) {
        answer = std::move(callback);
      });
  authenticator->start(std::move(channel), [&](base::Authenticator::ErrorCode) { ++ends; });

  while (input.remaining_bytes() > 0) {
    switch (input.ConsumeIntegralInRange<int>(0, 6)) {
      case 0: {
        const std::string message = input.ConsumeRandomLengthString(2048);
        authenticator->onMessageReceived(base::ByteArray(message.begin(), message.end()));
        break;
      }
      case 1: authenticator->onMessageWritten(0); break;
      case 2:
        if (answer) {
          base::Authenticator::Result result;
          result.type = input.ConsumeIntegralInRange<std::int32_t>(0, 5);
          result.code = static_cast<base::Authenticator::ErrorCode>(
              input.ConsumeIntegralInRange<std::int32_t>(0, 36));
          result.info = input.ConsumeRandomLengthString(256);
          answer(result);
        }
        break;
      case 3:
        if (host.verdict) {
          proto::internal::RequestResult verdict;
          verdict.set_result(static_cast<proto::internal::RequestResult_Result>(
              input.ConsumeIntegralInRange<int>(0, 24)));
          verdict.set_json_data(input.ConsumeRandomLengthString(128));
          host.verdict(verdict);
        }
        break;
      case 4: authenticator->setCancelFlag(input.ConsumeBool()); break;
      case 5:
        authenticator->onDisconnected(
            static_cast<base::NetworkChannel::ErrorCode>(input.ConsumeIntegralInRange<int>(0, 11)));
        break;
      case 6: {
        proto::SrpServerKeyExchange exchange;
        exchange.set_prime(bytesOf(base::kSrpNgPair_4096.N));
        exchange.set_generator(bytesOf(base::kSrpNgPair_4096.g));
        exchange.set_salt(input.ConsumeRandomLengthString(64));
        exchange.set_public_b(input.ConsumeRandomLengthString(512));
        exchange.set_iv(input.ConsumeRandomLengthString(16));
        const std::string message = exchange.SerializeAsString();
        authenticator->onMessageReceived(base::ByteArray(message.begin(), message.end()));
        break;
      }
    }
    // Steps the answers posted run now, as the channel's thread would run them.
    while (loop.doWork()) {
    }
    require(ends <= 1);
  }
  authenticator.reset();
  // Answers after the authenticator is gone do nothing.
  if (answer) answer(base::Authenticator::Result{1, base::Authenticator::SUCCESS, {}});
  if (host.verdict) host.verdict(proto::internal::RequestResult());
  while (loop.doWork()) {
  }
  require(ends <= 1);
  return 0;
}
