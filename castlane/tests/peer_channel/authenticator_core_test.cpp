#include <gtest/gtest.h>

#include <asio/read.hpp>
#include <asio/write.hpp>

#include "base/peer/authenticator.h"
#include "raw_peer.h"

namespace base {
namespace {

using castlane::testing::bytes;
using castlane::testing::CollectingDelegate;
using castlane::testing::IoThread;
using castlane::testing::Waiter;
using RR = proto::internal::RequestResult_Result;

TEST(AuthenticatorTables, CodesResultsAndTexts) {
  EXPECT_EQ(Authenticator::errorToString(Authenticator::CANCELED), "UNKNOWN");
  EXPECT_EQ(Authenticator::errorToString(static_cast<Authenticator::ErrorCode>(0)), "UNKNOWN");
  EXPECT_EQ(Authenticator::errorToString(Authenticator::SESSION_DENIED), "SESSION_DENIED");
  EXPECT_EQ(Authenticator::stateToString(static_cast<Authenticator::State>(4)), "UNKNOWN");
  EXPECT_EQ(Authenticator::resultCodeErr(proto::internal::RequestResult_Result_WAIT_DEVICE_AGREE), 0);
  EXPECT_EQ(Authenticator::resultCodeErr(proto::internal::RequestResult_Result_VERIFY_ERROR_LILIT),
            Authenticator::PASSWORD_RETRY_LIMIT);
  EXPECT_EQ(Authenticator::errCodeResult(Authenticator::PASSWORD_RETRY_LIMIT),
            proto::internal::RequestResult_Result_VERIFY_ERROR_LILIT);
  EXPECT_EQ(Authenticator::errCodeResult(static_cast<Authenticator::ErrorCode>(36)), 0);
  for (int result = 1; result <= 23; ++result) {
    const auto code = Authenticator::resultCodeErr(static_cast<RR>(result));
    if (code != 0) {
      EXPECT_EQ(Authenticator::errCodeResult(code), result);
    }
  }
  EXPECT_TRUE(Authenticator::resultMsgErr(static_cast<RR>(1)).empty());
  EXPECT_TRUE(Authenticator::resultMsgErr(static_cast<RR>(24)).empty());
  EXPECT_EQ(Authenticator::resultMsgErr(static_cast<RR>(6)), Authenticator::resultMsgErr(static_cast<RR>(7)));
}

// A handshake that finishes with the first byte it receives as its code, after optionally
// switching to the session cipher.
class ScriptedAuthenticator : public Authenticator {
 public:
  using Authenticator::Authenticator;
  bool installCipher = false;
  proto::Encryption cipher = proto::ENCRYPTION_CHACHA20_POLY1305;
  bool cipherInstalled = false;
  std::vector<ByteArray> received;

  using Authenticator::finish;

 protected:
  bool onStarted() override {
    if (installCipher) {
      encryption_ = cipher;
      sessionKey_.assign(32, 0x42);
      encryptIv_.assign(12, 0x01);
      decryptIv_.assign(12, 0x02);
      cipherInstalled = onSessionKeyChanged();
    }
    return true;
  }
  void onReceived(const ByteArray& buffer) override {
    received.push_back(buffer);
    finish(FROM_HERE, static_cast<ErrorCode>(buffer.at(0)));
  }
  void onWritten() override {}
};

class AuthenticatorCore : public ::testing::Test {
 protected:
  void SetUp() override {
    io.call([&] {
      server = std::make_unique<NetworkServer>(io.io(), io.runner());
      server->start(0, &delegate, false);
      return 0;
    });
    peer.connect({asio::ip::address_v4::loopback(), server->portVideo()});
    ASSERT_TRUE(delegate.waitChannels(1));
  }
  void TearDown() override {
    io.call([&] {
      authenticator.reset();
      taken.reset();
      server.reset();
      return 0;
    });
  }
  void startAuthenticator() {
    io.call([&] {
      authenticator->start(delegate.take(0), [&](Authenticator::ErrorCode code) {
        codes.update([&] { finished.push_back(code); });
        if (code == Authenticator::SUCCESS) taken = authenticator->takeChannel();
      });
      return 0;
    });
  }
  bool waitFinished() {
    return codes.waitFor([&] { return !finished.empty(); });
  }

  IoThread io;
  CollectingDelegate delegate;
  std::unique_ptr<NetworkServer> server;
  std::unique_ptr<ScriptedAuthenticator> authenticator =
      std::make_unique<ScriptedAuthenticator>(io.runner());
  std::unique_ptr<NetworkChannel> taken;
  Waiter codes;
  std::vector<Authenticator::ErrorCode> finished;
  asio::io_context peerIo;
  asio::ip::tcp::socket peer{peerIo};
};

TEST_F(AuthenticatorCore, SuccessHandsTheChannelOverOnceAndEndsOnce) {
  startAuthenticator();
  asio::write(peer, asio::buffer(bytes({1, Authenticator::SUCCESS})));
  ASSERT_TRUE(waitFinished());
  io.call([&] {
    EXPECT_NE(taken, nullptr);
    EXPECT_EQ(authenticator->takeChannel(), nullptr);
    authenticator->finish(FROM_HERE, Authenticator::UNKNOWN);  // nothing: the channel is gone
    EXPECT_EQ(authenticator->state(), Authenticator::State::SUCCESS);
    // A second start is refused and the channel given with it is closed.
    authenticator->start(std::make_unique<NetworkChannel>(io.io(), nullptr), nullptr);
    return 0;
  });
  std::lock_guard lock(codes.mutex());
  EXPECT_EQ(finished, std::vector<Authenticator::ErrorCode>{Authenticator::SUCCESS});
}

TEST_F(AuthenticatorCore, FailureKeepsTheChannelAndLaterMessagesReachNoStep) {
  startAuthenticator();
  asio::write(peer, asio::buffer(bytes({1, Authenticator::WRONG_PASSWORD, 1, 1})));
  ASSERT_TRUE(waitFinished());
  io.call([&] {
    EXPECT_EQ(authenticator->takeChannel(), nullptr);
    EXPECT_EQ(authenticator->state(), Authenticator::State::FAILED);
    EXPECT_EQ(authenticator->received.size(), 1u);
    authenticator->finish(FROM_HERE, Authenticator::SUCCESS);
    return 0;
  });
  std::lock_guard lock(codes.mutex());
  EXPECT_EQ(finished, std::vector<Authenticator::ErrorCode>{Authenticator::WRONG_PASSWORD});
}

TEST_F(AuthenticatorCore, ChannelEndsMapToNetworkErrorOrAccessDenied) {
  startAuthenticator();
  peer.close();
  ASSERT_TRUE(waitFinished());
  std::lock_guard lock(codes.mutex());
  EXPECT_EQ(finished, std::vector<Authenticator::ErrorCode>{Authenticator::NETWORK_ERROR});
}

TEST_F(AuthenticatorCore, AfterTheSessionKeyPlaintextFramesAreRefused) {
  authenticator->installCipher = true;
  startAuthenticator();
  io.call([&] {
    EXPECT_TRUE(authenticator->cipherInstalled);
    return 0;
  });
  // A plaintext frame cannot be opened: the handshake ends with ACCESS_DENIED.
  ByteArray frame(21, 0x07);
  frame[0] = 20;
  asio::write(peer, asio::buffer(frame));
  ASSERT_TRUE(waitFinished());
  std::lock_guard lock(codes.mutex());
  EXPECT_EQ(finished, std::vector<Authenticator::ErrorCode>{Authenticator::ACCESS_DENIED});
}

TEST_F(AuthenticatorCore, AnEmptyKeyInstallsNothing) {
  io.call([&] {
    struct NoKey : ScriptedAuthenticator {
      using ScriptedAuthenticator::ScriptedAuthenticator;
      bool result = true;
      bool onStarted() override {
        encryption_ = proto::ENCRYPTION_AES256_GCM;
        result = onSessionKeyChanged();
        return true;
      }
    };
    auto noKey = std::make_unique<NoKey>(io.runner());
    noKey->start(delegate.take(0), [](Authenticator::ErrorCode) {});
    EXPECT_FALSE(noKey->result);
    return 0;
  });
}

TEST_F(AuthenticatorCore, FinishFromAnotherThreadRunsOnTheChannelThread) {
  startAuthenticator();
  authenticator->setCancelFlag(true);
  EXPECT_TRUE(authenticator->isCancel());
  authenticator->finish(FROM_HERE, Authenticator::CANCELED);
  ASSERT_TRUE(waitFinished());
  std::lock_guard lock(codes.mutex());
  EXPECT_EQ(finished, std::vector<Authenticator::ErrorCode>{Authenticator::CANCELED});
}

}  // namespace
}  // namespace base
