#include "base/peer/server_authenticator.h"

#include <utility>

#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include "base/base64_codec.h"
#include "base/crypto/generic_hash.h"
#include "base/crypto/random.h"
#include "base/crypto/srp_constants.h"
#include "base/crypto/srp_math.h"
#include "base/log_msg.h"
#include "base/peer/local_host_facts.h"
#include "base/task_runner.h"
#include "base/utf_string_conversions.h"

namespace base {
namespace {

constexpr std::size_t kIvSize = 12;
constexpr std::size_t kSeedSize = 64;
constexpr std::size_t kSrpSecretSize = 128;
constexpr std::uint32_t kAllSessionTypes = 31;

template <typename Message>
bool parse(Message& message, const ByteArray& buffer) {
  return message.ParseFromArray(buffer.data(), static_cast<int>(buffer.size()));
}

std::string memberText(const rapidjson::Document& document, const char* key) {
  if (!document.IsObject()) return {};
  auto member = document.FindMember(key);
  if (member == document.MemberEnd() || !member->value.IsString()) return {};
  return std::string(member->value.GetString(), member->value.GetStringLength());
}

ByteArray base64Bytes(const std::string& text) {
  return fromStdString(Base64::Base64Decode(text.data(), static_cast<int>(text.size())));
}

ByteArray concat(const ByteArray& a, const ByteArray& b) {
  ByteArray out = a;
  out.insert(out.end(), b.begin(), b.end());
  return out;
}

}  // namespace

ServerAuthenticator::ServerAuthenticator(std::shared_ptr<TaskRunner> taskRunner, Delegate* delegate)
    : Authenticator(std::move(taskRunner)), delegate_(delegate) {}

ServerAuthenticator::~ServerAuthenticator() = default;

bool ServerAuthenticator::setPrivateKey(const ByteArray& privateKey) {
  if (state() != State::STOPPED) return false;
  if (privateKey.empty()) {
    LOG(ERROR) << "An empty private key is not valid";
    return false;
  }
  KeyPair pair = KeyPair::fromPrivateKey(privateKey);
  if (!pair.isValid()) {
    LOG(ERROR) << "Failed to load private key. Perhaps the key is incorrect";
    return false;
  }
  keyPair_ = std::move(pair);
  encryptIv_ = Random::byteArray(kIvSize);
  if (encryptIv_.empty()) {
    LOG(ERROR) << "An empty IV is not valid";
    return false;
  }
  return true;
}

bool ServerAuthenticator::setAnonymousAccess(AnonymousAccess access, std::uint32_t sessionTypes) {
  if (state() != State::STOPPED) return false;
  if (access != ENABLE) {
    sessionTypes_ = 0;
    anonymousAccess_ = access;
    return true;
  }
  if (!keyPair_.isValid()) {
    LOG(ERROR) << "When anonymous access is enabled, a private key must be installed";
    return false;
  }
  if (sessionTypes == 0) {
    LOG(ERROR) << "When anonymous access is enabled, there must be at least one "
               << "session for anonymous access";
    return false;
  }
  sessionTypes_ = sessionTypes;
  anonymousAccess_ = ENABLE;
  return true;
}

void ServerAuthenticator::disconnectToClient() { finish(FROM_HERE, static_cast<ErrorCode>(0)); }

bool ServerAuthenticator::onStarted() {
  internalState_ = sessionUser_.isValid() ? READ_CLIENT_HELLO : READ_SESSION_BASE_INFO;
  if (anonymousAccess_ != ENABLE) {
    if (sessionTypes_ == 0) return true;
    finish(FROM_HERE, UNKNOWN);
    return false;
  }
  if (!keyPair_.isValid() || sessionTypes_ == 0) {
    finish(FROM_HERE, UNKNOWN);
    return false;
  }
  return true;
}

void ServerAuthenticator::onReceived(const ByteArray& buffer) {
  switch (internalState_) {
    case READ_CLIENT_REQUEST: return onClientRequest(buffer);
    case READ_CLIENT_HELLO: return onClientHello(buffer);
    case READ_IDENTIFY: return onIdentify(buffer);
    case READ_CLIENT_KEY_EXCHANGE: return onClientKeyExchange(buffer);
    case READ_SESSION_RESPONSE: return onSessionResponse(buffer);
    case READ_SESSION_BASE_INFO: return onSessionBaseInfo(buffer);
    default: return;
  }
}

void ServerAuthenticator::onWritten() {
  switch (internalState_) {
    case SEND_SERVER_REQUEST:
      if (lastResult_ == proto::internal::RequestResult_Result_CONSENT ||
          lastResult_ == proto::internal::RequestResult_Result_WAIT_DEVICE_AGREE) {
        internalState_ = READ_SESSION_RESPONSE;
        return;
      }
      return finish(FROM_HERE,
                    resultCodeErr(static_cast<proto::internal::RequestResult_Result>(lastResult_)));
    case SEND_SERVER_HELLO:
      LOG(DEBUG) << "Sended: ServerHello";
      if (!sessionKey_.empty() && !onSessionKeyChanged()) return finish(FROM_HERE, UNKNOWN);
      if (identify_ == proto::IDENTIFY_ANONYMOUS) {
        internalState_ = SEND_SESSION_CHALLENGE;
        doSessionChallenge();
      } else {
        internalState_ = READ_IDENTIFY;
      }
      return;
    case SEND_SERVER_KEY_EXCHANGE:
      LOG(DEBUG) << "Sended: ServerKeyExchange";
      internalState_ = READ_CLIENT_KEY_EXCHANGE;
      return;
    case SEND_SESSION_CHALLENGE:
      LOG(DEBUG) << "Sended: SessionChallenge";
      internalState_ = READ_CLIENT_REQUEST;
      return;
    case SEND_SERVER_BASE_INFO:
      LOG(DEBUG) << "Sended: ServerBaseInfo";
      // Any other code leaves the server silent until the client closes or the time is up.
      if (hostAnswer_.code == 0) internalState_ = READ_CLIENT_HELLO;
      return;
    default: return;
  }
}

void ServerAuthenticator::onSessionBaseInfo(const ByteArray& buffer) {
  LOG(DEBUG) << "Received: onSessionBaseInfo";
  proto::SessionBaseRequest request;
  if (!parse(request, buffer)) return finish(FROM_HERE, PROTOCOL_ERROR);
  rapidjson::Document document;
  document.Parse(request.json_info().data(), request.json_info().size());
  if (document.HasParseError() || !document.IsObject()) return finish(FROM_HERE, PROTOCOL_ERROR);

  const std::string oldSession = guid_;
  if (document.HasMember("session") && document["session"].IsString()) {
    guid_ = memberText(document, "session");
  }
  // First contact: the client brings its own SRP record; the host decides on the connection.
  sessionUser_.name = utf16FromUtf8(memberText(document, "userN"));
  sessionUser_.salt = base64Bytes(memberText(document, "userS"));
  sessionUser_.verifier = base64Bytes(memberText(document, "userV"));
  sessionUser_.group = "4096";
  document.AddMember(
      "oldSession",
      rapidjson::Value(oldSession.c_str(), static_cast<rapidjson::SizeType>(oldSession.size()),
                       document.GetAllocator()),
      document.GetAllocator());

  rapidjson::StringBuffer text;
  rapidjson::Writer<rapidjson::StringBuffer> writer(text);
  document.Accept(writer);

  UiInfo info;
  info.type = UI_BASE_INFO;
  info.code = UNKNOWN;
  info.info = text.GetString();
  auto apply = whilePending([this](const Result& answer) {
    hostAnswer_ = answer;
    onRequestResult(answer);
  });
  runUiCallback(std::move(info),
                whilePending([delegate = delegate_, runner = taskRunner(), apply](Result answer) {
                  LOG(DEBUG) << "state running";
                  if (delegate) delegate->onRequestAnswered();
                  runner->postTask([apply, answer] { apply(answer); });
                }));
}

void ServerAuthenticator::onRequestResult(const Result& answer) {
  if (answer.type != UI_BASE_INFO) return;
  proto::ServerBaseRequest reply;
  reply.set_json_info(answer.info);
  LOG(DEBUG) << "Sending: ServerBaseRequest " << answer.info;
  internalState_ = SEND_SERVER_BASE_INFO;
  sendMessage(reply);
}

void ServerAuthenticator::onClientHello(const ByteArray& buffer) {
  LOG(DEBUG) << "Received: ClientHello";
  proto::ClientHello hello;
  if (!parse(hello, buffer)) return finish(FROM_HERE, PROTOCOL_ERROR);
  LOG(DEBUG) << "Encryption: " << hello.encryption();
  LOG(DEBUG) << "Identify: " << hello.identify();
  const std::uint32_t accepted = proto::ENCRYPTION_CHACHA20_POLY1305 | proto::ENCRYPTION_AES256_GCM;
  if ((hello.encryption() & accepted) == 0) return finish(FROM_HERE, PROTOCOL_ERROR);

  identify_ = hello.identify();
  if (identify_ == proto::IDENTIFY_ANONYMOUS) {
    if (anonymousAccess_ != ENABLE) return finish(FROM_HERE, ACCESS_DENIED);
  } else if (identify_ != proto::IDENTIFY_SRP) {
    return finish(FROM_HERE, PROTOCOL_ERROR);
  }

  proto::ServerHello reply;
  if (keyPair_.isValid()) {
    const ByteArray peerPublicKey = fromStdString(hello.public_key());
    decryptIv_ = fromStdString(hello.iv());
    if (peerPublicKey.empty() != decryptIv_.empty()) return finish(FROM_HERE, PROTOCOL_ERROR);
    if (!peerPublicKey.empty()) {
      const ByteArray secret = keyPair_.sessionKey(peerPublicKey);
      if (secret.empty()) return finish(FROM_HERE, UNKNOWN);
      sessionKey_ = GenericHash::hash(GenericHash::BLAKE2s256, secret);
      if (sessionKey_.empty()) return finish(FROM_HERE, UNKNOWN);
      reply.set_iv(encryptIv_.data(), encryptIv_.size());
    }
  }
  // Without a user the server's key is the only thing that protects the session: an anonymous
  // client that did not use it would get a session in the clear.
  if (identify_ == proto::IDENTIFY_ANONYMOUS && sessionKey_.empty()) {
    return finish(FROM_HERE, PROTOCOL_ERROR);
  }
  LOG(DEBUG) << "Using ChaCha20+Poly1305";
  reply.set_encryption(proto::ENCRYPTION_CHACHA20_POLY1305);
  encryption_ = proto::ENCRYPTION_CHACHA20_POLY1305;
  internalState_ = SEND_SERVER_HELLO;
  LOG(DEBUG) << "Sending: ServerHello";
  sendMessage(reply);
}

void ServerAuthenticator::onIdentify(const ByteArray& buffer) {
  LOG(DEBUG) << "Received: Identify";
  proto::SrpIdentify identify;
  if (!parse(identify, buffer)) return finish(FROM_HERE, PROTOCOL_ERROR);
  userName_ = std::move(*identify.mutable_username());
  if (userName_.empty()) return finish(FROM_HERE, PROTOCOL_ERROR);
  const std::u16string name = utf16FromUtf8(userName_);
  if (name != sessionUser_.name) {
    LOG(DEBUG) << "User '" << userName_ << "' NOT found";
    return finish(FROM_HERE, PROTOCOL_ERROR);
  }

  const ByteArray seed = Random::byteArray(kSeedSize);
  bool known = false;
  if (sessionUser_.isValid() && (sessionUser_.flags & 1) != 0) {
    sessionTypes_ = kAllSessionTypes;
    if (const auto group = pairByGroup(sessionUser_.group)) {
      N_ = BigNum(group->N.data, group->N.size);
      g_ = BigNum(group->g.data, group->g.size);
      s_ = BigNum::fromByteArray(sessionUser_.salt);
      v_ = BigNum::fromByteArray(sessionUser_.verifier);
      known = true;
    } else {
      LOG(ERROR) << "User '" << userName_ << "' has an invalid SRP group";
    }
  }
  if (!known) {
    // Decoy values: the client cannot tell a disabled or broken account from a real one.
    sessionTypes_ = 0;
    N_ = BigNum(kSrpNgPair_8192.N.data, kSrpNgPair_8192.N.size);
    g_ = BigNum(kSrpNgPair_8192.g.data, kSrpNgPair_8192.g.size);
    GenericHash hash(GenericHash::BLAKE2b512);
    hash.addData(seed);
    hash.addData(userName_);
    s_ = BigNum::fromByteArray(hash.result());
    v_ = SrpMath::calc_v(name, seed, s_, N_, g_);
  }

  b_ = BigNum::fromByteArray(Random::byteArray(kSrpSecretSize));
  B_ = SrpMath::calc_B(b_, N_, g_, v_);
  if (!N_ || !g_ || !s_ || !B_) return finish(FROM_HERE, PROTOCOL_ERROR);

  internalState_ = SEND_SERVER_KEY_EXCHANGE;
  encryptIv_ = Random::byteArray(kIvSize);
  proto::SrpServerKeyExchange exchange;
  const ByteArray prime = N_.toByteArray();
  const ByteArray generator = g_.toByteArray();
  const ByteArray salt = s_.toByteArray();
  const ByteArray publicB = B_.toByteArray();
  exchange.set_prime(prime.data(), prime.size());
  exchange.set_generator(generator.data(), generator.size());
  exchange.set_salt(salt.data(), salt.size());
  exchange.set_public_b(publicB.data(), publicB.size());
  exchange.set_iv(encryptIv_.data(), encryptIv_.size());
  LOG(DEBUG) << "Sending: ServerKeyExchange";
  sendMessage(exchange);
}

void ServerAuthenticator::onClientKeyExchange(const ByteArray& buffer) {
  LOG(DEBUG) << "Received: ClientKeyExchange";
  proto::SrpClientKeyExchange exchange;
  if (!parse(exchange, buffer)) return finish(FROM_HERE, PROTOCOL_ERROR);
  A_ = BigNum::fromStdString(exchange.public_a());
  decryptIv_ = fromStdString(exchange.iv());
  if (!A_ || exchange.public_a().empty() || decryptIv_.empty()) {
    return finish(FROM_HERE, PROTOCOL_ERROR);
  }
  const ByteArray key = createSrpKey();
  if (key.empty()) return finish(FROM_HERE, UNKNOWN);
  if (encryption_ != proto::ENCRYPTION_CHACHA20_POLY1305 &&
      encryption_ != proto::ENCRYPTION_AES256_GCM) {
    return finish(FROM_HERE, UNKNOWN);
  }
  sessionKey_ = GenericHash::hash(GenericHash::BLAKE2s256, concat(sessionKey_, key));
  if (!onSessionKeyChanged()) return finish(FROM_HERE, UNKNOWN);
  internalState_ = SEND_SESSION_CHALLENGE;
  doSessionChallenge();
}

ByteArray ServerAuthenticator::createSrpKey() {
  if (!SrpMath::verify_A_mod_N(A_, N_)) {
    LOG(ERROR) << "SrpMath::verify_A_mod_N failed";
    return {};
  }
  const BigNum u = SrpMath::calc_u(A_, B_, N_);
  const BigNum S = SrpMath::calcServerKey(A_, v_, u, b_, N_);
  if (!S) return {};
  return S.toByteArray();
}

void ServerAuthenticator::doSessionChallenge() {
  proto::SessionChallenge challenge;
  *challenge.mutable_version() = LocalHostFacts::protocolVersion();
  challenge.set_session_types(sessionTypes_);
  challenge.set_cpu_cores(LocalHostFacts::processorThreads());
  challenge.set_os_name(LocalHostFacts::operatingSystemName());
  challenge.set_computer_name(LocalHostFacts::computerNameUtf8());
  LOG(DEBUG) << "Sending: SessionChallenge";
  sendMessage(challenge);
}

void ServerAuthenticator::onSessionResponse(const ByteArray& buffer) {
  LOG(DEBUG) << "Received: SessionResponse";
  proto::SessionResponse response;
  if (!parse(response, buffer)) return finish(FROM_HERE, PROTOCOL_ERROR);
  setPeerVersion(response.version());
  setPeerOsName(response.os_name());
  setPeerComputerName(response.computer_name());
  LOG(DEBUG) << "Client Session Type: " << response.session_type();
  LOG(DEBUG) << "Client Version: " << peerVersion_;
  LOG(DEBUG) << "Client Name: " << peerComputerName_;
  LOG(DEBUG) << "Client OS: " << peerOsName_;
  LOG(DEBUG) << "Client CPU Cores: " << response.cpu_cores();
  finish(FROM_HERE, (sessionType_ & sessionTypes_) != 0 ? SUCCESS : SESSION_DENIED);
}

}  // namespace base
