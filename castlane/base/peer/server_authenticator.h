#ifndef CASTLANE_BASE_PEER_SERVER_AUTHENTICATOR_H
#define CASTLANE_BASE_PEER_SERVER_AUTHENTICATOR_H

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <rapidjson/document.h>

#include "base/crypto/big_num.h"
#include "base/crypto/session/key_pair.h"
#include "base/peer/authenticator.h"
#include "base/records/user.h"
#include "proto/internal.pb.h"

namespace base {

// The accepting end of the peer handshake: optional first contact (base information), hello
// with an optional X25519 key agreement, SRP against the one user it knows (or decoy values
// the client cannot tell apart), the session challenge, the host's verdict on the client's
// request, and the session response.
class ServerAuthenticator : public Authenticator {
 public:
  enum AnonymousAccess : std::int32_t { ENABLE = 0, DISABLE = 1 };

  enum InternalState : std::int32_t {
    READ_CLIENT_REQUEST = 0,
    SEND_SERVER_REQUEST = 1,
    READ_CLIENT_HELLO = 2,
    SEND_SERVER_HELLO = 3,
    READ_IDENTIFY = 4,
    SEND_SERVER_KEY_EXCHANGE = 5,
    READ_CLIENT_KEY_EXCHANGE = 6,
    SEND_SESSION_CHALLENGE = 7,
    READ_SESSION_RESPONSE = 8,
    READ_SESSION_BASE_INFO = 11,
    SEND_SERVER_BASE_INFO = 12,
  };

  // Host settings for the verification of a client's request. The members the handshake does
  // not read are kept for the host.
  struct ExtraneousInfo {
    std::string label;
    std::string verifyCode;  // the connection password; never logged
    std::int32_t value0 = 0;
    bool flag0 = false;
    bool checkVerifyCode = false;  // test the password before anything else
    bool askHost = false;
    std::int32_t value1 = 0;
    std::int32_t value2 = 0;
    std::int32_t verifyType = 0;  // "verify_type" of the server information
    std::int32_t value3 = 1;
    std::int32_t value4 = 2;
    std::vector<std::string> list0;
    std::vector<std::string> list1;
  };

  // The host's verdict; may be called on any thread, at any later time.
  using VerifyCallback = std::function<void(proto::internal::RequestResult)>;

  class Delegate {
   public:
    virtual ~Delegate() = default;
    // Asks whether this client may go on; the host answers through `callback`.
    virtual void onRequestEvent(VerifyCallback callback, proto::internal::RequestEvent event) = 0;
    // Each answer of the host, on the thread that gave it, before it is acted on.
    virtual void onRequestAnswered() = 0;
  };

  ServerAuthenticator(std::shared_ptr<TaskRunner> taskRunner, Delegate* delegate);
  ~ServerAuthenticator() override;

  // All before `start`.
  void setSessionUser(const User& user) { sessionUser_ = user; }
  void setGuid(const std::string& guid) { guid_ = guid; }
  bool setPrivateKey(const ByteArray& privateKey);
  bool setAnonymousAccess(AnonymousAccess access, std::uint32_t sessionTypes);
  void setExtraneousInfo(ExtraneousInfo info) { extraneousInfo_ = std::move(info); }
  // Ends the handshake at once, as a failure.
  void disconnectToClient();

  InternalState internalState() const { return internalState_; }
  const std::string& guid() const { return guid_; }
  const User& sessionUser() const { return sessionUser_; }

  // Checks the connection password of the client's description `document` against the
  // configured one and writes the verdict into `result`; false when there is nothing to
  // decide. Adds "verify_lilit_time" to `document` while the client's code is locked out.
  bool quickRemoteServerVerify(proto::internal::RequestResult& result,
                               rapidjson::Document& document) const;
  static std::int32_t fastRemoteLimitTime(const std::string& key);
  static bool fastRemoteLimitIncrease(const std::string& key);
  static bool fastRemoteLimitRemove(const std::string& key);

  // The server information of a verdict; public for its tests.
  std::string serverInfoJson(const proto::internal::RequestResult& verdict) const;

 protected:
  bool onStarted() override;
  void onReceived(const ByteArray& buffer) override;
  void onWritten() override;

 private:
  void onSessionBaseInfo(const ByteArray& buffer);
  void onRequestResult(const Result& answer);
  void onClientHello(const ByteArray& buffer);
  void onIdentify(const ByteArray& buffer);
  void onClientKeyExchange(const ByteArray& buffer);
  ByteArray createSrpKey();
  void doSessionChallenge();
  void onSessionResponse(const ByteArray& buffer);

  // Verification of the client's request.
  void onClientRequest(const ByteArray& buffer);
  void askHost();
  void refuseDevice();
  void onRequestVerify(const proto::internal::RequestResult& verdict);

  AnonymousAccess anonymousAccess_ = DISABLE;
  InternalState internalState_ = READ_CLIENT_HELLO;
  std::int32_t lastResult_ = 0;
  Result hostAnswer_;
  std::uint32_t sessionTypes_ = 0;
  std::string guid_;
  std::string connectInfo_;
  KeyPair keyPair_;
  BigNum N_;
  BigNum g_;
  BigNum v_;
  BigNum s_;
  BigNum b_;
  BigNum B_;
  BigNum A_;
  User sessionUser_;
  ExtraneousInfo extraneousInfo_;
  Delegate* delegate_;
};

}  // namespace base

#endif  // CASTLANE_BASE_PEER_SERVER_AUTHENTICATOR_H
