#ifndef CASTLANE_BASE_PEER_CLIENT_AUTHENTICATOR_H
#define CASTLANE_BASE_PEER_CLIENT_AUTHENTICATOR_H

#include <cstdint>
#include <memory>
#include <string>

#include "base/crypto/big_num.h"
#include "base/peer/authenticator.h"
#include "base/peer/client_config.h"
#include "proto/key_exchange.pb.h"

namespace base {

// The connecting end of the peer handshake: optional base information, hello (with an X25519
// key agreement when the server's public key is known), SRP, then the session request. It
// asks the host through the UI callback while the server's owner decides.
class ClientAuthenticator : public Authenticator {
 public:
  enum Step : std::int32_t {
    SEND_CLIENT_REQUEST = 0,
    READ_SERVER_REQUEST = 1,
    SEND_CLIENT_HELLO = 2,
    READ_SERVER_HELLO = 3,
    SEND_IDENTIFY = 4,
    READ_SERVER_KEY_EXCHANGE = 5,
    SEND_CLIENT_KEY_EXCHANGE = 6,
    READ_SESSION_CHALLENGE = 7,
    SEND_SESSION_RESPONSE = 8,
    SEND_CLIENT_BASE_INFO = 11,
    READ_SERVER_BASE_INFO = 12,
  };

  explicit ClientAuthenticator(std::shared_ptr<TaskRunner> taskRunner);
  ~ClientAuthenticator() override;

  // All before `start`.
  void setPeerPublicKey(const ByteArray& publicKey) { peerPublicKey_ = publicKey; }
  void setIdentify(proto::Identify identify) { identify_ = identify; }
  void setConifg(const ClientConfig& config) { config_ = config; }
  void setServerRequest(const proto::ServerRequest& request) { serverRequest_ = request; }

  Step step() const { return step_; }
  // The compact JSON texts this end sends; public for their tests.
  static std::string baseInfoJson(const ClientConfig& config);
  static std::string connectInfoJson(const ClientConfig& config);
  static std::string deviceType(std::int32_t clientPlatform);

 protected:
  bool onStarted() override;
  void onReceived(const ByteArray& buffer) override;
  void onWritten() override;

 private:
  void sendMessageToUI(UiInfo info, ResultCallback answer);

  void sendClientBaseInfo();
  void readServerBaseInfo(const ByteArray& buffer);
  void sendClientHello();
  void readServerHello(const ByteArray& buffer);
  void sendIdentify();
  void readServerKeyExchange(const ByteArray& buffer);
  void sendClientKeyExchange();
  void readSessionChallenge(const ByteArray& buffer);
  void sendClientRequest();
  void readServerRequest(const ByteArray& buffer);
  void sendSessionResponse();
  static proto::SessionResponse makeSessionResponse(std::int32_t sessionType);
  void recordServer(const proto::SessionChallenge& challenge);

  Step step_ = SEND_CLIENT_HELLO;
  ByteArray peerPublicKey_;
  proto::ServerRequest serverRequest_;
  ClientConfig config_;
  BigNum N_;
  BigNum g_;
  BigNum s_;
  BigNum B_;
  BigNum a_;
  BigNum A_;
};

}  // namespace base

#endif  // CASTLANE_BASE_PEER_CLIENT_AUTHENTICATOR_H
