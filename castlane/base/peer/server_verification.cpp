// The server authenticator's side of the client's request: the device paths, the question to
// the host, the verdict sent back with this machine's description, and the connection-code
// check with its lock-out table.
#include <cmath>
#include <map>
#include <utility>

#include <openssl/crypto.h>
#include <rapidjson/prettywriter.h>
#include <rapidjson/stringbuffer.h>

#include "base/crypto/generic_hash.h"
#include "base/log_msg.h"
#include "base/peer/fast_remote_limits.h"
#include "base/peer/local_host_facts.h"
#include "base/peer/server_authenticator.h"
#include "base/sys_info.h"
#include "base/task_runner.h"
#include "base/utf_string_conversions.h"

namespace base {
namespace {

using proto::internal::RequestResult;
using proto::internal::RequestResult_Result;

constexpr std::uint32_t kKnownSessionTypes = 31;
constexpr std::size_t kMacBufferSize = 64;

const rapidjson::Value* member(const rapidjson::Document& document, const char* key) {
  if (!document.IsObject()) return nullptr;
  auto found = document.FindMember(key);
  return found == document.MemberEnd() ? nullptr : &found->value;
}

std::string memberText(const rapidjson::Document& document, const char* key) {
  const rapidjson::Value* value = member(document, key);
  if (value == nullptr || !value->IsString()) return {};
  return std::string(value->GetString(), value->GetStringLength());
}

// Equal texts, compared in time that does not depend on where they differ. An empty
// configured code matches nothing.
bool codeMatches(const std::string& given, const std::string& configured) {
  if (configured.empty()) return false;
  const ByteArray a = GenericHash::hash(GenericHash::BLAKE2b512, given);
  const ByteArray b = GenericHash::hash(GenericHash::BLAKE2b512, configured);
  return a.size() == b.size() && !a.empty() && CRYPTO_memcmp(a.data(), b.data(), a.size()) == 0;
}

void writeText(rapidjson::PrettyWriter<rapidjson::StringBuffer>& writer, const char* key,
               const std::string& value) {
  writer.Key(key);
  writer.String(value.data(), static_cast<rapidjson::SizeType>(value.size()));
}

void writeNumber(rapidjson::PrettyWriter<rapidjson::StringBuffer>& writer, const char* key,
                 std::uint32_t value) {
  writer.Key(key);
  writer.Uint(value);
}

}  // namespace

void ServerAuthenticator::onClientRequest(const ByteArray& buffer) {
  LOG(DEBUG) << "Received: ClientRequest";
  proto::ClientRequest request;
  if (!request.ParseFromArray(buffer.data(), static_cast<int>(buffer.size()))) {
    return finish(FROM_HERE, PROTOCOL_ERROR);
  }
  sessionType_ = static_cast<std::uint32_t>(request.session_type());
  if ((sessionType_ & kKnownSessionTypes) == 0) return finish(FROM_HERE, SESSION_DENIED);

  connectInfo_ = request.connect_info();
  rapidjson::Document document;
  document.Parse(connectInfo_.data(), connectInfo_.size());
  if (document.HasParseError()) return finish(FROM_HERE, PROTOCOL_ERROR);

  if (const rapidjson::Value* guid = member(document, "guid"); guid && guid->IsString()) {
    guid_ = guid->GetString();
  }
  if (const rapidjson::Value* subType = member(document, "session_sub_type");
      subType && subType->IsInt()) {
    sessionSubType_ = subType->GetInt();
  }
  const std::string appVersion = memberText(document, "app_ver");

  const proto::SessionResponse& response = request.session_response();
  setPeerVersion(response.version());
  setPeerOsName(response.os_name());
  setPeerComputerName(response.computer_name());
  LOG(DEBUG) << "Client Version: " << peerVersion_;
  LOG(DEBUG) << "Client Name: " << peerComputerName_;
  LOG(DEBUG) << "Client OS: " << peerOsName_;
  LOG(DEBUG) << "Client CPU Cores: " << response.cpu_cores();
  LOG(DEBUG) << "appVer " << appVersion;

  const rapidjson::Value* deviceType = member(document, "device_type");
  if (deviceType == nullptr || !deviceType->IsString()) return finish(FROM_HERE, PROTOCOL_ERROR);
  const std::string device = deviceType->GetString();
  // Linux senders are ours and are put to the host like Windows ones; a Mac client is put to
  // the host only when it asked for that, and is refused at once otherwise.
  if (device == "pc:win" || device == "pc:linux" || device == "app:ios" ||
      device == "app:android" || device == "app:harmony") {
    return askHost();
  }
  if (device == "pc:mac") return extraneousInfo_.askHost ? askHost() : refuseDevice();
  finish(FROM_HERE, PROTOCOL_ERROR);
}

void ServerAuthenticator::askHost() {
  if ((sessionType_ & sessionTypes_) == 0) return finish(FROM_HERE, PROTOCOL_ERROR);
  LOG(DEBUG) << "session_type_ " << sessionType_;
  proto::internal::RequestEvent event;
  event.set_session_type(static_cast<std::int32_t>(sessionType_));
  event.set_request_info(connectInfo_);
  if (!delegate_) return;

  // The verdict may come on any thread at any later time; it acts on this thread, and only
  // while the handshake runs.
  auto apply = whilePending([this](const RequestResult& verdict) { onRequestVerify(verdict); });
  VerifyCallback callback =
      whilePending([delegate = delegate_, runner = taskRunner(), apply](RequestResult verdict) {
        delegate->onRequestAnswered();
        runner->postTask([apply, verdict = std::move(verdict)] { apply(verdict); });
      });
  delegate_->onRequestEvent(std::move(callback), std::move(event));
}

void ServerAuthenticator::refuseDevice() {
  RequestResult verdict;
  verdict.set_result(proto::internal::RequestResult_Result_DEVICE_NONSUPPORT);
  onRequestVerify(verdict);
  finish(FROM_HERE, DEVICE_NOT_SUPPORTED);
}

std::string ServerAuthenticator::serverInfoJson(const RequestResult& verdict) const {
  const RequestResult_Result result = static_cast<RequestResult_Result>(verdict.result());
  const std::string computerName = LocalHostFacts::computerNameUtf8();
  char mac[kMacBufferSize] = {};
  SysInfo::hostMac(mac);
  std::string errorText = utf8FromUtf16(resultMsgErr(result));

  // Who may log in on this machine is told only to a client the host let in.
  const bool consented = result == proto::internal::RequestResult_Result_CONSENT;
  std::string loginUser;
  std::map<std::wstring, std::wstring> admins;
  if (consented) {
    loginUser = utf8FromWide(SysInfo::getLoginUserName());
    SysInfo::listAdminUsers(&admins);
  }
  LOG(DEBUG) << "hostname:" << computerName << ",mac:" << mac << ",guid:" << guid_ << " errMsg "
             << errorText;
  LOG(DEBUG) << "cur_username:" << loginUser;

  rapidjson::StringBuffer buffer;
  rapidjson::PrettyWriter<rapidjson::StringBuffer> writer(buffer);
  writer.SetIndent(' ', 4);
  writer.StartObject();
  writeText(writer, "host_name", computerName);
  writeText(writer, "mac", mac);
  writeText(writer, "guid", guid_);
  writeNumber(writer, "verify_type", static_cast<std::uint32_t>(extraneousInfo_.verifyType));
  writeText(writer, "os_name", LocalHostFacts::operatingSystemName());
  writeNumber(writer, "ver_major", LocalHostFacts::kVersionMajor);
  writeNumber(writer, "ver_minor", LocalHostFacts::kVersionMinor);
  writeNumber(writer, "ver_patch", LocalHostFacts::kVersionPatch);
  if (result == proto::internal::RequestResult_Result_VERIFY_ERROR_LILIT) {
    rapidjson::Document data;
    data.Parse(verdict.json_data().data(), verdict.json_data().size());
    const rapidjson::Value* seconds =
        data.HasParseError() ? nullptr : member(data, "verify_lilit_time");
    if (seconds != nullptr && seconds->IsInt()) {
      const auto minutes = static_cast<std::uint32_t>(std::ceil(seconds->GetInt() / 60.0));
      writeNumber(writer, "verify_lilit_time", minutes);
      if (const auto at = errorText.find("%1"); at != std::string::npos) {
        errorText.replace(at, 2, std::to_string(minutes));
      }
    }
  }
  writeText(writer, "err_msg", errorText);
  writeText(writer, "login_user_name", loginUser);
  writer.Key("admin_users");
  writer.StartArray();
  for (const auto& [name, fullName] : admins) {
    writer.StartObject();
    writeText(writer, "user_name", utf8FromWide(name));
    writeText(writer, "user_fullname", utf8FromWide(fullName));
    writer.EndObject();
  }
  writer.EndArray();
  writer.EndObject();
  return buffer.GetString();
}

void ServerAuthenticator::onRequestVerify(const RequestResult& verdict) {
  if (state() == State::FAILED) return;
  proto::ServerRequest request;
  request.set_result(static_cast<std::uint32_t>(verdict.result()));
  request.set_server_info(serverInfoJson(verdict));
  proto::SessionChallenge* challenge = request.mutable_session_challenge();
  *challenge->mutable_version() = LocalHostFacts::protocolVersion();
  challenge->set_os_name(LocalHostFacts::operatingSystemName());
  challenge->set_computer_name(LocalHostFacts::computerNameUtf8());
  challenge->set_cpu_cores(LocalHostFacts::processorThreads());

  lastResult_ = verdict.result();
  if (lastResult_ != proto::internal::RequestResult_Result_WAIT_DEVICE_AGREE) {
    internalState_ = SEND_SERVER_REQUEST;
  }
  LOG(ERROR) << "RequestVerify:" << verdict.result();
  sendMessage(request);
}

bool ServerAuthenticator::quickRemoteServerVerify(RequestResult& result,
                                                  rapidjson::Document& document) const {
  result.set_result(proto::internal::RequestResult_Result_CONSENT);
  const std::string code = memberText(document, "local_connect_code");
  const std::string given = memberText(document, "verify_code");
  const bool check = extraneousInfo_.checkVerifyCode;

  // A locked-out code gets no answer on its password, right or wrong: guessing stops there.
  auto judge = [&] {
    if (const std::int32_t locked = fastRemoteLimitTime(code); locked != 0) {
      result.set_result(proto::internal::RequestResult_Result_VERIFY_ERROR_LILIT);
      if (document.IsObject()) {
        document.AddMember("verify_lilit_time", locked, document.GetAllocator());
      }
      return;
    }
    if (codeMatches(given, extraneousInfo_.verifyCode)) {
      fastRemoteLimitRemove(code);
      return;
    }
    result.set_result(proto::internal::RequestResult_Result_VERIFY_CODE_ERROR);
    fastRemoteLimitIncrease(code);
  };

  if (check) {
    if (given.empty()) {
      result.set_result(proto::internal::RequestResult_Result_NOT_INPUT_VERIFY_CODE);
    } else {
      judge();
    }
  }
  // With the host asked anyway, only a refusal is decided here.
  if (extraneousInfo_.askHost) {
    return result.result() != proto::internal::RequestResult_Result_CONSENT;
  }
  if (check) return true;
  if (given.empty()) return false;
  judge();
  return true;
}

std::int32_t ServerAuthenticator::fastRemoteLimitTime(const std::string& key) {
  return g_fastRemoteLimits().lockTime(key);
}

bool ServerAuthenticator::fastRemoteLimitIncrease(const std::string& key) {
  return g_fastRemoteLimits().increase(key);
}

bool ServerAuthenticator::fastRemoteLimitRemove(const std::string& key) {
  return g_fastRemoteLimits().remove(key);
}

}  // namespace base
