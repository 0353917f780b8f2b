#include "base/peer/client_authenticator.h"

#include <algorithm>
#include <thread>
#include <utility>

#include <rapidjson/document.h>
#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include "base/crypto/generic_hash.h"
#include "base/crypto/random.h"
#include "base/crypto/session/key_pair.h"
#include "base/crypto/srp_constants.h"
#include "base/crypto/srp_math.h"
#include "base/log_msg.h"
#include "base/peer/local_host_facts.h"
#include "base/utf_string_conversions.h"

namespace base {
namespace {

constexpr std::size_t kIvSize = 12;
constexpr std::size_t kSrpSecretSize = 128;

using JsonWriter = rapidjson::Writer<rapidjson::StringBuffer>;

void writeMember(JsonWriter& writer, const char* key, const std::string& value) {
  writer.Key(key);
  writer.String(value.data(), static_cast<rapidjson::SizeType>(value.size()));
}

void writeMember(JsonWriter& writer, const char* key, std::int32_t value) {
  writer.Key(key);
  writer.Int(value);
}

void writeMember(JsonWriter& writer, const char* key, bool value) {
  writer.Key(key);
  writer.Bool(value);
}

std::int32_t sentPlatform(std::int32_t clientPlatform) {
  return clientPlatform == 0 ? 1 : clientPlatform;
}

bool sameBytes(const std::string& bytes, const SrpBytes& expected) {
  return bytes.size() == expected.size &&
         std::equal(bytes.begin(), bytes.end(), expected.data,
                    [](char a, std::uint8_t b) { return static_cast<std::uint8_t>(a) == b; });
}

// The groups a client accepts: only the large ones, the generator byte for byte.
std::optional<SrpNgPair> acceptedGroup(const proto::SrpServerKeyExchange& exchange) {
  for (const SrpNgPair* pair : {&kSrpNgPair_8192, &kSrpNgPair_6144, &kSrpNgPair_4096}) {
    if (sameBytes(exchange.prime(), pair->N)) {
      if (!sameBytes(exchange.generator(), pair->g)) return std::nullopt;
      return *pair;
    }
  }
  return std::nullopt;
}

ByteArray concat(const ByteArray& a, const ByteArray& b) {
  ByteArray out = a;
  out.insert(out.end(), b.begin(), b.end());
  return out;
}

}  // namespace

ClientAuthenticator::ClientAuthenticator(std::shared_ptr<TaskRunner> taskRunner)
    : Authenticator(std::move(taskRunner)) {}

ClientAuthenticator::~ClientAuthenticator() = default;

std::string ClientAuthenticator::deviceType(std::int32_t clientPlatform) {
  switch (clientPlatform) {
    case 2: return "pc:mac";
    case 3: return "pc:linux";
    case 4: return "app:ios";
    case 5:
    case 8: return "app:android";
    case 9: return "app:harmony";
    default: return "pc:win";
  }
}

std::string ClientAuthenticator::baseInfoJson(const ClientConfig& config) {
  rapidjson::StringBuffer buffer;
  JsonWriter writer(buffer);
  writer.StartObject();
  writeMember(writer, "session", config.session);
  writeMember(writer, "connectCode", config.localConnectCode);
  writeMember(writer, "userId", config.userId);
  writeMember(writer, "clientPlatform", sentPlatform(config.clientPlatform));
  writeMember(writer, "device_type", deviceType(config.clientPlatform));
  writeMember(writer, "deviceName", utf8FromUtf16(config.deviceName));
  writeMember(writer, "deviceRemark", config.remark);
  writeMember(writer, "castScreenCode", config.castScreenCode);
  writeMember(writer, "networkConnectionType", config.networkConnectionType);
  writeMember(writer, "isDirectConnect", config.isDirectConnect);
  writeMember(writer, "userN", config.userN);
  writeMember(writer, "userS", config.userS);
  writeMember(writer, "userV", config.userV);
  writer.EndObject();
  return buffer.GetString();
}

std::string ClientAuthenticator::connectInfoJson(const ClientConfig& config) {
  rapidjson::StringBuffer buffer;
  JsonWriter writer(buffer);
  writer.StartObject();
  writeMember(writer, "session_type", config.sessionType);
  writeMember(writer, "guid", config.session);
  writeMember(writer, "app_ver", config.appVersion);
  writeMember(writer, "connect_code", config.connectCode);
  writeMember(writer, "local_connect_code", config.localConnectCode);
  writeMember(writer, "public_ip", config.publicIp);
  writeMember(writer, "public_ip_address", config.publicIpAddress);
  writeMember(writer, "user_id", config.userId);
  writeMember(writer, "phone_number", config.phoneNumber);
  writeMember(writer, "device_type", deviceType(config.clientPlatform));
  writeMember(writer, "clientPlatform", sentPlatform(config.clientPlatform));
  writeMember(writer, "os_name", LocalHostFacts::operatingSystemName());
  writeMember(writer, "computer_name", utf8FromUtf16(config.deviceName));
  writeMember(writer, "ver_major", static_cast<std::int32_t>(LocalHostFacts::kVersionMajor));
  writeMember(writer, "ver_minor", static_cast<std::int32_t>(LocalHostFacts::kVersionMinor));
  writeMember(writer, "ver_patch", static_cast<std::int32_t>(LocalHostFacts::kVersionPatch));
  writeMember(writer, "remark", config.remark);
  writeMember(writer, "network_type", config.networkConnectionType);
  writeMember(writer, "networkConnectionType", config.networkConnectionType);
  writeMember(writer, "isDirectConnect", config.isDirectConnect);
  writer.EndObject();
  return buffer.GetString();
}

bool ClientAuthenticator::onStarted() {
  if (config_.isDirectConnect) {
    step_ = SEND_CLIENT_BASE_INFO;
    sendClientBaseInfo();
  } else {
    step_ = SEND_CLIENT_HELLO;
    sendClientHello();
  }
  return true;
}

void ClientAuthenticator::onReceived(const ByteArray& buffer) {
  switch (step_) {
    case READ_SERVER_BASE_INFO: return readServerBaseInfo(buffer);
    case READ_SERVER_HELLO: return readServerHello(buffer);
    case READ_SERVER_KEY_EXCHANGE: return readServerKeyExchange(buffer);
    case READ_SESSION_CHALLENGE: return readSessionChallenge(buffer);
    case READ_SERVER_REQUEST: return readServerRequest(buffer);
    default: return;
  }
}

void ClientAuthenticator::onWritten() {
  switch (step_) {
    case SEND_CLIENT_REQUEST:
      LOG(DEBUG) << "Sended: ClientRequest";
      step_ = READ_SERVER_REQUEST;
      return;
    case SEND_CLIENT_HELLO:
      LOG(DEBUG) << "Sended: ClientHello";
      step_ = READ_SERVER_HELLO;
      return;
    case SEND_CLIENT_BASE_INFO:
      LOG(DEBUG) << "Sended: ClientBaseInfo";
      step_ = READ_SERVER_BASE_INFO;
      return;
    case SEND_IDENTIFY:
      LOG(DEBUG) << "Sended: Identify";
      step_ = READ_SERVER_KEY_EXCHANGE;
      return;
    case SEND_CLIENT_KEY_EXCHANGE:
      LOG(DEBUG) << "Sended: ClientKeyExchange";
      step_ = READ_SESSION_CHALLENGE;
      // The combined key applies from the next message in both directions.
      if (!onSessionKeyChanged()) finish(FROM_HERE, UNKNOWN);
      return;
    case SEND_SESSION_RESPONSE:
      LOG(DEBUG) << "Sended: SessionResponse";
      finish(FROM_HERE, SUCCESS);
      return;
    default: return;
  }
}

void ClientAuthenticator::sendMessageToUI(UiInfo info, ResultCallback answer) {
  LOG(DEBUG) << "startUiCallBack  " << info.type << "," << info.code;
  runUiCallback(std::move(info), std::move(answer));
}

void ClientAuthenticator::sendClientBaseInfo() {
  proto::SessionBaseRequest request;
  request.set_json_info(baseInfoJson(config_));
  LOG(DEBUG) << "Sending: ClientBaseInfo";
  sendMessage(request);
}

void ClientAuthenticator::readServerBaseInfo(const ByteArray& buffer) {
  proto::ServerBaseRequest message;
  if (!message.ParseFromArray(buffer.data(), static_cast<int>(buffer.size()))) {
    return finish(FROM_HERE, PROTOCOL_ERROR);
  }
  LOG(DEBUG) << "readServerBaseInfo jsonInfo " << message.json_info();
  rapidjson::Document document;
  document.Parse(message.json_info().data(), message.json_info().size());
  // Anything but an object is not what a server sends here.
  if (document.HasParseError() || !document.IsObject()) return finish(FROM_HERE, PROTOCOL_ERROR);
  if (document.HasMember("err")) {
    const rapidjson::Value& err = document["err"];
    if (!err.IsInt()) return finish(FROM_HERE, PROTOCOL_ERROR);
    if (err.GetInt() != 0) {
      // The server's owner has to act first; the server closes or asks again.
      UiInfo info;
      info.type = UI_BASE_INFO;
      info.code = static_cast<ErrorCode>(err.GetInt());
      info.info = message.json_info();
      sendMessageToUI(std::move(info), [](Result) {});
      return;
    }
  }
  step_ = SEND_CLIENT_HELLO;
  sendClientHello();
}

void ClientAuthenticator::sendClientHello() {
  if (identify_ == proto::IDENTIFY_ANONYMOUS && peerPublicKey_.empty()) {
    LOG(ERROR) << "Anonymous identification needs the server's public key";
    return finish(FROM_HERE, UNKNOWN);
  }
  proto::ClientHello hello;
  encryption_ = proto::ENCRYPTION_CHACHA20_POLY1305;
  hello.set_encryption(proto::ENCRYPTION_CHACHA20_POLY1305);
  hello.set_identify(identify_);
  if (!peerPublicKey_.empty()) {
    encryptIv_ = Random::byteArray(kIvSize);
    if (encryptIv_.empty()) return finish(FROM_HERE, UNKNOWN);
    const KeyPair pair = KeyPair::create(KeyPair::Type::X25519);
    if (!pair.isValid()) return finish(FROM_HERE, UNKNOWN);
    const ByteArray secret = pair.sessionKey(peerPublicKey_);
    if (secret.empty()) return finish(FROM_HERE, UNKNOWN);
    sessionKey_ = GenericHash::hash(GenericHash::BLAKE2s256, secret);
    if (sessionKey_.empty()) return finish(FROM_HERE, UNKNOWN);
    const ByteArray publicKey = pair.publicKey();
    if (publicKey.empty()) return finish(FROM_HERE, UNKNOWN);
    hello.set_public_key(publicKey.data(), publicKey.size());
    hello.set_iv(encryptIv_.data(), encryptIv_.size());
  }
  LOG(DEBUG) << "Sending: ClientHello";
  sendMessage(hello);
}

void ClientAuthenticator::readServerHello(const ByteArray& buffer) {
  proto::ServerHello hello;
  if (!hello.ParseFromArray(buffer.data(), static_cast<int>(buffer.size()))) {
    return finish(FROM_HERE, PROTOCOL_ERROR);
  }
  LOG(DEBUG) << "Encryption: " << hello.encryption();
  encryption_ = hello.encryption();
  if (encryption_ != proto::ENCRYPTION_CHACHA20_POLY1305 &&
      encryption_ != proto::ENCRYPTION_AES256_GCM) {
    return finish(FROM_HERE, PROTOCOL_ERROR);
  }
  decryptIv_ = fromStdString(hello.iv());
  if (sessionKey_.empty() != decryptIv_.empty()) return finish(FROM_HERE, PROTOCOL_ERROR);
  if (!sessionKey_.empty() && !onSessionKeyChanged()) return finish(FROM_HERE, UNKNOWN);

  if (identify_ == proto::IDENTIFY_ANONYMOUS) {
    step_ = READ_SESSION_CHALLENGE;
    return;
  }
  step_ = SEND_IDENTIFY;
  sendIdentify();
}

void ClientAuthenticator::sendIdentify() {
  proto::SrpIdentify identify;
  identify.set_username(utf8FromUtf16(config_.userName));
  LOG(DEBUG) << "Sending: Identify";
  sendMessage(identify);
}

void ClientAuthenticator::readServerKeyExchange(const ByteArray& buffer) {
  LOG(DEBUG) << "Received: ServerKeyExchange:" << std::this_thread::get_id();
  proto::SrpServerKeyExchange exchange;
  if (!exchange.ParseFromArray(buffer.data(), static_cast<int>(buffer.size()))) {
    return finish(FROM_HERE, PROTOCOL_ERROR);
  }
  if (exchange.salt().empty() || exchange.public_b().empty()) {
    LOG(ERROR) << "Salt size: " << exchange.salt().size()
               << " B size: " << exchange.public_b().size();
    return finish(FROM_HERE, PROTOCOL_ERROR);
  }
  if (!acceptedGroup(exchange)) return finish(FROM_HERE, PROTOCOL_ERROR);

  N_ = BigNum::fromStdString(exchange.prime());
  g_ = BigNum::fromStdString(exchange.generator());
  s_ = BigNum::fromStdString(exchange.salt());
  B_ = BigNum::fromStdString(exchange.public_b());
  decryptIv_ = fromStdString(exchange.iv());

  a_ = BigNum::fromByteArray(Random::byteArray(kSrpSecretSize));
  A_ = SrpMath::calc_A(a_, N_, g_);
  encryptIv_ = Random::byteArray(kIvSize);

  if (!SrpMath::verify_B_mod_N(B_, N_)) {
    LOG(WARNING) << "Invalid B or N";
    return finish(FROM_HERE, UNKNOWN);
  }
  const BigNum u = SrpMath::calc_u(A_, B_, N_);
  const BigNum x = SrpMath::calc_x(s_, config_.userName, config_.password);
  const BigNum S = SrpMath::calcClientKey(N_, B_, g_, x, a_, u);
  if (!S) {
    LOG(WARNING) << "Empty encryption key generated";
    return finish(FROM_HERE, UNKNOWN);
  }
  sessionKey_ = GenericHash::hash(GenericHash::BLAKE2s256, concat(sessionKey_, S.toByteArray()));
  if (sessionKey_.empty() || encryptIv_.empty() || !A_) return finish(FROM_HERE, UNKNOWN);

  step_ = SEND_CLIENT_KEY_EXCHANGE;
  sendClientKeyExchange();
}

void ClientAuthenticator::sendClientKeyExchange() {
  proto::SrpClientKeyExchange exchange;
  const ByteArray publicA = A_.toByteArray();
  exchange.set_public_a(publicA.data(), publicA.size());
  exchange.set_iv(encryptIv_.data(), encryptIv_.size());
  LOG(DEBUG) << "Sending: ClientKeyExchange";
  sendMessage(exchange);
}

void ClientAuthenticator::recordServer(const proto::SessionChallenge& challenge) {
  setPeerVersion(challenge.version());
  setPeerOsName(challenge.os_name());
  setPeerComputerName(challenge.computer_name());
  LOG(DEBUG) << "Server Version: " << peerVersion_;
  LOG(DEBUG) << "Server Name: " << peerComputerName_;
  LOG(DEBUG) << "Server OS: " << peerOsName_;
  LOG(DEBUG) << "Server CPU Cores: " << challenge.cpu_cores();
}

void ClientAuthenticator::readSessionChallenge(const ByteArray& buffer) {
  proto::SessionChallenge challenge;
  if (!challenge.ParseFromArray(buffer.data(), static_cast<int>(buffer.size()))) {
    return finish(FROM_HERE, PROTOCOL_ERROR);
  }
  recordServer(challenge);
  step_ = SEND_CLIENT_REQUEST;
  sendClientRequest();
}

proto::SessionResponse ClientAuthenticator::makeSessionResponse(std::int32_t sessionType) {
  proto::SessionResponse response;
  *response.mutable_version() = LocalHostFacts::protocolVersion();
  response.set_session_type(static_cast<std::uint32_t>(sessionType));
  response.set_os_name(LocalHostFacts::operatingSystemName());
  response.set_computer_name(LocalHostFacts::computerNameUtf8());
  response.set_cpu_cores(LocalHostFacts::processorThreads());
  return response;
}

void ClientAuthenticator::sendClientRequest() {
  proto::ClientRequest request;
  request.set_session_type(static_cast<proto::SessionType>(config_.sessionType));
  *request.mutable_session_response() = makeSessionResponse(config_.sessionType);
  request.set_connect_info(connectInfoJson(config_));
  LOG(DEBUG) << "Sended: ClientRequest";
  sendMessage(request);
}

void ClientAuthenticator::readServerRequest(const ByteArray& buffer) {
  proto::ServerRequest request;
  if (!request.ParseFromArray(buffer.data(), static_cast<int>(buffer.size()))) {
    return finish(FROM_HERE, PROTOCOL_ERROR);
  }
  recordServer(request.session_challenge());
  serverRequest_ = request;

  switch (request.result()) {
    case proto::internal::RequestResult_Result_CONSENT:
      step_ = SEND_SESSION_RESPONSE;
      sendSessionResponse();
      return;
    case proto::internal::RequestResult_Result_WAIT_DEVICE_AGREE: {
      // The server's owner decides; the server sends another request then. The host may end
      // the wait; its answer runs on this thread and does nothing once the handshake ended.
      UiInfo info;
      info.type = UI_WAIT_AGREE;
      info.code = UNKNOWN;
      info.info = request.server_info();
      sendMessageToUI(std::move(info), whilePending([this](Result answer) {
                        if (answer.type == 1 || answer.type == 2) finish(FROM_HERE, answer.code);
                      }));
      return;
    }
    case proto::internal::RequestResult_Result_REFUSE: return finish(FROM_HERE, ACCESS_DENIED);
    default:
      return finish(
          FROM_HERE,
          resultCodeErr(static_cast<proto::internal::RequestResult_Result>(request.result())));
  }
}

void ClientAuthenticator::sendSessionResponse() {
  LOG(DEBUG) << "sendSessionResponse:" << config_.sessionType;
  sendMessage(makeSessionResponse(config_.sessionType));
}

}  // namespace base
