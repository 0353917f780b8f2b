// The handshake matrix: BaseAuthTransport on its own worker against a NetworkServer whose
// channels run the ServerAuthenticator, over loopback (some through a recording relay).
#include <gtest/gtest.h>

#include <thread>

#include "base/base64_codec.h"
#include "base/crypto/session/key_pair.h"
#include "base/peer/client_authenticator.h"
#include "handshake_fixture.h"

namespace base {
namespace {

using namespace std::chrono_literals;
using castlane::testing::HandshakeServer;
using castlane::testing::RecordingListener;
using castlane::testing::Tap;
using castlane::testing::TransportProbe;
using Transport = zephcc::wireless_shared::BaseAuthTransport;
using RR = proto::internal::RequestResult_Result;

const User& alice() {
  static const User user = User::create(u"Alice", u"pa55word");
  return user;
}

proto::internal::RequestResult verdict(RR result, std::string json = {}) {
  proto::internal::RequestResult out;
  out.set_result(result);
  out.set_json_data(std::move(json));
  return out;
}

// A host that answers every question at once on the worker.
auto answering(RR result, std::string json = {}) {
  return [=](ServerAuthenticator::VerifyCallback callback, proto::internal::RequestEvent) {
    callback(verdict(result, json));
  };
}

// The server with the one user, and optionally a host.
HandshakeServer::Settings aliceServer(
    std::function<void(ServerAuthenticator::VerifyCallback, proto::internal::RequestEvent)> host =
        {}) {
  HandshakeServer::Settings settings;
  settings.user = alice();
  settings.host = std::move(host);
  return settings;
}

Transport::StartRequest request(std::uint16_t port, TransportProbe& probe,
                                RecordingListener& listener) {
  Transport::StartRequest r;
  r.domain = 5;
  r.host = u"127.0.0.1";
  r.port = port;
  r.encryptedAuth = true;
  r.listener = &listener;
  r.uiHandler = probe.uiHandler();
  r.clientConfig.userName = u"Alice";
  r.clientConfig.password = u"pa55word";
  r.clientConfig.session = "client-guid";
  return r;
}

std::string text(const ByteArray& bytes) { return std::string(bytes.begin(), bytes.end()); }
ByteArray bytesOf(std::string_view text) { return ByteArray(text.begin(), text.end()); }

void expectResult(const Transport::StartResult& r, std::uint32_t code, std::uint32_t detail,
                  const std::string& message, const std::string& name) {
  EXPECT_EQ(r.code, code) << name;
  EXPECT_EQ(r.result.code, code) << name;
  EXPECT_EQ(r.result.detail_code, detail) << name;
  EXPECT_EQ(r.result.domain, 5u) << name;
  EXPECT_EQ(r.result.message, message) << name;
}

TEST(Handshake, EachWayInCarriesMessagesBothWaysThatATapCannotRead) {
  const KeyPair serverKey = KeyPair::create(KeyPair::Type::X25519);
  struct Case {
    const char* name;
    bool serverKey;
    bool anonymous;
    bool firstContact;
  };
  for (const Case& c :
       {Case{"SRP", false, false, false}, Case{"SRP with server key", true, false, false},
        Case{"anonymous", true, true, false}, Case{"first contact", false, false, true}}) {
    HandshakeServer::Settings settings;
    settings.user = c.firstContact ? User() : alice();
    if (c.serverKey) settings.privateKey = serverKey.privateKey();
    settings.anonymous = c.anonymous;
    settings.host = answering(proto::internal::RequestResult_Result_CONSENT);
    settings.baseInfo = [](const Authenticator::UiInfo&) {
      Authenticator::Result answer;
      answer.type = Authenticator::UI_BASE_INFO;
      answer.code = static_cast<Authenticator::ErrorCode>(0);
      answer.info = "{}";
      return std::optional<Authenticator::Result>(answer);
    };
    HandshakeServer server(std::move(settings));
    Tap tap(server.port());
    TransportProbe probe;
    RecordingListener listener;
    Transport transport;
    Transport::StartRequest r = request(tap.port(), probe, listener);
    if (c.serverKey) r.peerPublicKey = serverKey.publicKey();
    if (c.anonymous) r.identify = proto::IDENTIFY_ANONYMOUS;
    if (c.firstContact) {
      r.clientConfig.isDirectConnect = true;
      r.clientConfig.userN = "Alice";
      r.clientConfig.userS =
          Base64::Base64Encode(reinterpret_cast<const char*>(alice().salt.data()),
                               static_cast<int>(alice().salt.size()));
      r.clientConfig.userV =
          Base64::Base64Encode(reinterpret_cast<const char*>(alice().verifier.data()),
                               static_cast<int>(alice().verifier.size()));
    }
    transport.Start(r, probe.completion());
    ASSERT_TRUE(probe.waitResult()) << c.name;
    ASSERT_TRUE(server.waitCode()) << c.name;
    expectResult(probe.resultsSoFar().at(0), 0, 0, "ok", c.name);
    EXPECT_EQ(server.codesSoFar(), std::vector{Authenticator::SUCCESS}) << c.name;
    if (c.firstContact) {
      std::lock_guard lock(server.waiter.mutex());
      ASSERT_EQ(server.baseInfoQuestions.size(), 1u);
      EXPECT_NE(server.baseInfoQuestions[0].find(R"("userN":"Alice")"), std::string::npos);
      EXPECT_NE(server.baseInfoQuestions[0].find(R"("oldSession":"server-guid"})"),
                std::string::npos);
    }

    EXPECT_EQ(transport.Send(bytesOf("client says the secret word")), Transport::kSendOk);
    server.send(bytesOf("server says the secret word"));
    ASSERT_TRUE(listener.waitMessages(1)) << c.name << listener.disconnectsSoFar().size();
    ASSERT_TRUE(server.listener.waitMessages(1))
        << c.name << server.listener.disconnectsSoFar().size();
    EXPECT_EQ(text(server.listener.messagesSoFar()[0]), "client says the secret word");
    EXPECT_EQ(text(listener.messagesSoFar()[0]), "server says the secret word");
    EXPECT_EQ(tap.seen().find("the secret word"), std::string::npos) << c.name;
    EXPECT_EQ(tap.seen().find("app_ver"), std::string::npos) << c.name << ": connect info";
    transport.Stop();
    EXPECT_EQ(probe.resultsSoFar().size(), 1u) << c.name;
    EXPECT_EQ(transport.Send(bytesOf("late")), Transport::kSendBadState);
  }
}

TEST(Handshake, HostVerdictsEndBothSidesWithTheirCodes) {
  struct Case {
    RR verdict;
    std::string json;
    std::uint32_t code;
    std::uint32_t detail;
    const char* message;
    Authenticator::ErrorCode server;
  };
  const Case cases[] = {
      {proto::internal::RequestResult_Result_REFUSE, "", 10, 5, "authentication access denied",
       Authenticator::ACCESS_DENIED},
      {proto::internal::RequestResult_Result_VERIFY_ERROR_LILIT, R"({"verify_lilit_time":61})", 100,
       17, "authentication error", Authenticator::PASSWORD_RETRY_LIMIT},
      {proto::internal::RequestResult_Result_VERIFY_CODE_ERROR, "", 6, 9, "authentication canceled",
       Authenticator::WRONG_PASSWORD},
  };
  for (const Case& c : cases) {
    const std::string name = std::to_string(c.verdict);
    HandshakeServer server(aliceServer(answering(c.verdict, c.json)));
    TransportProbe probe;
    RecordingListener listener;
    Transport transport;
    transport.Start(request(server.port(), probe, listener), probe.completion());
    ASSERT_TRUE(probe.waitResult()) << name;
    ASSERT_TRUE(server.waitCode()) << name;
    expectResult(probe.resultsSoFar().at(0), c.code, c.detail, c.message, name);
    EXPECT_EQ(server.codesSoFar(), std::vector{c.server}) << name;
    transport.Stop();
    EXPECT_EQ(probe.resultsSoFar().size(), 1u) << name;
  }
}

TEST(Handshake, WrongPasswordEndsBothSidesWithoutASession) {
  HandshakeServer server(aliceServer(answering(proto::internal::RequestResult_Result_CONSENT)));
  TransportProbe probe;
  RecordingListener listener;
  Transport transport;
  Transport::StartRequest r = request(server.port(), probe, listener);
  r.clientConfig.password = u"pa55worD";
  transport.Start(r, probe.completion());
  ASSERT_TRUE(probe.waitResult());
  // The keys differ: the client cannot open the server's challenge.
  expectResult(probe.resultsSoFar().at(0), 10, 5, "authentication access denied", "wrong password");
  transport.Stop();
  ASSERT_TRUE(server.waitCode());
  EXPECT_EQ(server.codesSoFar(), std::vector{Authenticator::NETWORK_ERROR});
  std::lock_guard lock(server.waiter.mutex());
  EXPECT_TRUE(server.events.empty()) << "the host is never asked";
}

TEST(Handshake, WaitForTheOwnerThenConsentAndLateAnswersDoNothing) {
  HandshakeServer server(
      aliceServer(answering(proto::internal::RequestResult_Result_WAIT_DEVICE_AGREE)));
  TransportProbe probe;
  RecordingListener listener;
  Transport transport;
  transport.Start(request(server.port(), probe, listener), probe.completion());
  ASSERT_TRUE(probe.waitQuestion());
  {
    std::lock_guard lock(probe.waiter.mutex());
    EXPECT_EQ(probe.questions[0].type, Authenticator::UI_WAIT_AGREE);
    EXPECT_NE(probe.questions[0].info.find("\"host_name\""), std::string::npos);
    // Who may log in there is told only with consent.
    EXPECT_NE(probe.questions[0].info.find("\"login_user_name\": \"\""), std::string::npos);
    EXPECT_NE(probe.questions[0].info.find("\"admin_users\": []"), std::string::npos);
    EXPECT_TRUE(probe.results.empty());
  }
  // The owner agrees later, from another thread.
  std::thread([&] {
    server.storedCallback()(verdict(proto::internal::RequestResult_Result_CONSENT));
  }).join();
  ASSERT_TRUE(probe.waitResult());
  ASSERT_TRUE(server.waitCode());
  expectResult(probe.resultsSoFar().at(0), 0, 0, "ok", "wait then consent");
  EXPECT_EQ(server.answered.load(), 2);

  // Answers after the end, from the client's host and the server's, change nothing.
  Authenticator::ResultCallback clientAnswer;
  {
    std::lock_guard lock(probe.waiter.mutex());
    clientAnswer = probe.answers.at(0);
  }
  std::thread([&] {
    Authenticator::Result refusal;
    refusal.type = 1;
    refusal.code = Authenticator::ACCESS_DENIED;
    clientAnswer(refusal);
    server.storedCallback()(verdict(proto::internal::RequestResult_Result_REFUSE));
  }).join();
  EXPECT_EQ(transport.Send(bytesOf("still here")), Transport::kSendOk);
  ASSERT_TRUE(server.listener.waitMessages(1));
  EXPECT_EQ(server.codesSoFar(), std::vector{Authenticator::SUCCESS});
  EXPECT_EQ(server.answered.load(), 2);
  transport.Stop();
  EXPECT_EQ(probe.resultsSoFar().size(), 1u);
}

TEST(Handshake, TheClientsHostEndsTheWaitFromItsOwnThreadOrAtOnceWithoutAHandler) {
  for (const bool withHandler : {true, false}) {
    HandshakeServer server(
        aliceServer(answering(proto::internal::RequestResult_Result_WAIT_DEVICE_AGREE)));
    TransportProbe probe;
    RecordingListener listener;
    Transport transport;
    Transport::StartRequest r = request(server.port(), probe, listener);
    if (!withHandler) r.uiHandler = nullptr;
    transport.Start(r, probe.completion());
    if (withHandler) {
      ASSERT_TRUE(probe.waitQuestion());
      Authenticator::ResultCallback answer;
      {
        std::lock_guard lock(probe.waiter.mutex());
        answer = probe.answers.at(0);
      }
      // The host's own countdown ran out.
      std::thread([&] {
        answer(Authenticator::Result{2, Authenticator::AGREE_TIMEOUT, {}});
      }).join();
    }
    ASSERT_TRUE(probe.waitResult()) << withHandler;
    if (withHandler) {
      expectResult(probe.resultsSoFar().at(0), 4, 20, "authentication timeout", "host timeout");
    } else {
      expectResult(probe.resultsSoFar().at(0), 6, 22, "authentication canceled", "no handler");
    }
    transport.Stop();
    ASSERT_TRUE(server.waitCode());
    EXPECT_EQ(server.codesSoFar(), std::vector{Authenticator::NETWORK_ERROR});
  }
}

TEST(Handshake, EachDeviceTypeTakesItsPath) {
  struct Case {
    std::int32_t platform;
    bool askHost;
    bool asked;
  };
  for (const Case& c :
       {Case{0, false, true}, Case{3, false, true}, Case{4, false, true}, Case{5, false, true},
        Case{9, false, true}, Case{2, true, true}, Case{2, false, false}}) {
    const std::string name = "platform " + std::to_string(c.platform);
    auto settings = aliceServer(answering(proto::internal::RequestResult_Result_CONSENT));
    settings.extraneous.askHost = c.askHost;
    HandshakeServer server(std::move(settings));
    TransportProbe probe;
    RecordingListener listener;
    Transport transport;
    Transport::StartRequest r = request(server.port(), probe, listener);
    r.clientConfig.clientPlatform = c.platform;
    transport.Start(r, probe.completion());
    ASSERT_TRUE(probe.waitResult()) << name;
    ASSERT_TRUE(server.waitCode()) << name;
    if (c.asked) {
      expectResult(probe.resultsSoFar().at(0), 0, 0, "ok", name);
      EXPECT_EQ(server.codesSoFar(), std::vector{Authenticator::SUCCESS}) << name;
      std::lock_guard lock(server.waiter.mutex());
      ASSERT_EQ(server.events.size(), 1u) << name;
      EXPECT_EQ(server.events[0].session_type(), 1) << name;
      EXPECT_NE(server.events[0].request_info().find(ClientAuthenticator::deviceType(c.platform)),
                std::string::npos)
          << name;
    } else {
      // A Mac client that did not ask for the host is refused at once as not supported.
      expectResult(probe.resultsSoFar().at(0), 100, Authenticator::DEVICE_NOT_SUPPORTED,
                   "authentication error", name);
      EXPECT_EQ(server.codesSoFar(), std::vector{Authenticator::DEVICE_NOT_SUPPORTED}) << name;
      std::lock_guard lock(server.waiter.mutex());
      EXPECT_TRUE(server.events.empty()) << name;
    }
    transport.Stop();
  }
}

TEST(Handshake, CancelAndStopEndTheAttemptOnceAndTheServerSeesTheEnd) {
  for (const bool cancelFirst : {true, false}) {
    HandshakeServer server(aliceServer());  // the host keeps the question, never answers
    TransportProbe probe;
    RecordingListener listener;
    Transport transport;
    transport.Start(request(server.port(), probe, listener), probe.completion());
    ASSERT_TRUE(server.waiter.waitFor([&] { return !server.events.empty(); }));
    if (cancelFirst) {
      transport.Cancel();
      ASSERT_TRUE(probe.waitResult());
    }
    transport.Stop();
    ASSERT_EQ(probe.resultsSoFar().size(), 1u) << cancelFirst;
    expectResult(probe.resultsSoFar().at(0), 6, 0, "authentication canceled", "cancel");
    ASSERT_TRUE(server.waitCode());
    EXPECT_EQ(server.codesSoFar(), std::vector{Authenticator::NETWORK_ERROR});
  }
}

TEST(Handshake, ANewStartTellsTheRunningAttemptItWasCanceled) {
  HandshakeServer server(aliceServer());  // the host keeps the question, never answers
  TransportProbe first;
  TransportProbe second;
  RecordingListener listener;
  Transport transport;
  transport.Start(request(server.port(), first, listener), first.completion());
  ASSERT_TRUE(server.waiter.waitFor([&] { return server.events.size() == 1; }));
  transport.Start(request(server.port(), second, listener), second.completion());
  ASSERT_EQ(first.resultsSoFar().size(), 1u) << "told before Start returns";
  expectResult(first.resultsSoFar()[0], 6, 0, "authentication canceled", "first attempt");
  ASSERT_TRUE(server.waiter.waitFor([&] { return server.events.size() == 2; }));
  EXPECT_TRUE(second.resultsSoFar().empty());
  transport.Stop();
  ASSERT_EQ(second.resultsSoFar().size(), 1u);
  EXPECT_EQ(first.resultsSoFar().size(), 1u);
}

TEST(Handshake, TimeLimitEndsAHandshakeNobodyAnswersAndLaterVerdictsDoNothing) {
  auto settings = aliceServer();  // the host keeps the question, never answers
  settings.handshakeLimit = 300ms;
  HandshakeServer server(std::move(settings));
  TransportProbe probe;
  RecordingListener listener;
  Transport transport;
  transport.Start(request(server.port(), probe, listener), probe.completion());
  ASSERT_TRUE(server.waitCode());
  EXPECT_EQ(server.codesSoFar(), std::vector{Authenticator::AGREE_TIMEOUT});
  ASSERT_TRUE(server.waiter.waitFor([&] { return !server.events.empty(); }));
  const auto callback = server.storedCallback();
  callback(verdict(proto::internal::RequestResult_Result_CONSENT));
  server.dropAuthenticator();
  callback(verdict(proto::internal::RequestResult_Result_CONSENT));  // after destruction too
  EXPECT_EQ(server.answered.load(), 0);
  ASSERT_TRUE(probe.waitResult());
  expectResult(probe.resultsSoFar().at(0), 5, 3, "authentication network error", "time limit");
  EXPECT_EQ(server.codesSoFar().size(), 1u);
}

TEST(Transport, ResultTablesAndPresets) {
  struct ChannelCase {
    NetworkChannel::ErrorCode error;
    std::uint32_t code, detail, stage, category, retryable;
    const char* message;
  };
  for (const auto& c :
       {ChannelCase{NetworkChannel::ACCESS_DENIED, 10, 3, 6, 4, 0, "access denied"},
        ChannelCase{NetworkChannel::SOCKET_TIMEOUT, 4, 8, 5, 4, 1, "socket timeout"},
        ChannelCase{NetworkChannel::CONNECT_FAILED, 4, 11, 5, 4, 1, "network connect failed"},
        ChannelCase{NetworkChannel::REMOTE_HOST_CLOSED, 5, 6, 5, 4, 1, "transport error"}}) {
    const auto r = Transport::MakeChannelErrorResult(7, c.error, "why");
    EXPECT_EQ(r.code, c.code) << c.message;
    EXPECT_EQ(r.detail_code, c.detail) << c.message;
    EXPECT_EQ(r.domain, 7u);
    EXPECT_EQ(r.stage, c.stage);
    EXPECT_EQ(r.category, c.category);
    EXPECT_EQ(r.retryable, c.retryable);
    EXPECT_EQ(r.terminal, 1);
    EXPECT_EQ(r.message, c.message);
    EXPECT_EQ(r.detail, "why");
  }
  struct AuthCase {
    int error;
    std::uint32_t code, detail;
    const char* message;
  };
  for (const auto& c :
       {AuthCase{1, 0, 1, "ok"}, AuthCase{3, 5, 3, "authentication network error"},
        AuthCase{5, 10, 5, "authentication access denied"},
        AuthCase{9, 6, 9, "authentication canceled"},
        AuthCase{22, 6, 22, "authentication canceled"},
        AuthCase{20, 4, 20, "authentication timeout"}, AuthCase{0, 100, 0, "authentication error"},
        AuthCase{23, 100, 23, "authentication error"}}) {
    const auto r =
        Transport::MakeAuthenticationResult(5, static_cast<Authenticator::ErrorCode>(c.error), "");
    EXPECT_EQ(r.code, c.code) << c.error;
    EXPECT_EQ(r.detail_code, c.detail) << c.error;
    EXPECT_EQ(r.message, c.message) << c.error;
  }
  using Preset = std::pair<std::uint32_t, std::uint32_t>;
  EXPECT_EQ(Transport::keepAlivePreset(0), Preset(60, 15));
  EXPECT_EQ(Transport::keepAlivePreset(1), Preset(60, 15));
  EXPECT_EQ(Transport::keepAlivePreset(16), Preset(10, 30));
  EXPECT_EQ(Transport::keepAlivePreset(2), Preset(10, 20));
  EXPECT_EQ(Transport::keepAlivePreset(18), Preset(10, 20));
}

TEST(Transport, InvalidRequestsAreAnsweredAtOnceAndAnEmptyCompletionDoesNothing) {
  Transport transport;
  TransportProbe probe;
  RecordingListener listener;
  Transport::StartRequest r = request(1, probe, listener);
  r.port = 0;
  transport.Start(r, probe.completion());
  ASSERT_EQ(probe.results.size(), 1u);  // on this thread, before Start returns
  expectResult(probe.results[0], 1, 0, "invalid start request", "port 0");
  r.port = 1;
  transport.Start(r, nullptr);
  EXPECT_EQ(transport.Send(bytesOf("x")), Transport::kSendBadState);
}

TEST(Transport, RefusedAndSilentPeersEndWithAConnectFailure) {
  // A port nobody listens on, then a listener whose accept queue is full, so that the
  // connection attempt is never answered and the channel's own connect timeout ends it.
  asio::io_context io;
  asio::ip::tcp::acceptor silent(io);
  silent.open(asio::ip::tcp::v4());
  silent.bind({asio::ip::address_v4::loopback(), 0});
  silent.listen(0);
  asio::ip::tcp::socket filler(io);
  filler.connect(silent.local_endpoint());
  std::uint16_t closedPort = 0;
  {
    asio::ip::tcp::acceptor probePort(io, {asio::ip::address_v4::loopback(), 0});
    closedPort = probePort.local_endpoint().port();
  }
  for (const std::uint16_t port : {closedPort, silent.local_endpoint().port()}) {
    TransportProbe probe;
    RecordingListener listener;
    Transport transport;
    transport.Start(request(port, probe, listener), probe.completion());
    ASSERT_TRUE(probe.waiter.waitFor([&] { return !probe.results.empty(); }, 20s)) << port;
    const auto result = probe.resultsSoFar().at(0);
    EXPECT_EQ(result.code, 4u) << port;
    EXPECT_TRUE(result.result.detail_code == NetworkChannel::CONNECT_FAILED ||
                result.result.detail_code == NetworkChannel::SOCKET_TIMEOUT)
        << port << ": " << result.result.detail_code;
  }
}

}  // namespace
}  // namespace base
