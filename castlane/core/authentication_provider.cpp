#include "core/authentication_provider.h"

#include <rapidjson/document.h>
#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include <cstring>
#include <limits>
#include <utility>

#include "core/records/event_record.h"
#include "core/route_identity_facts.h"
#include "core/service_context.h"

namespace zephcc::core {
namespace {

constexpr char kGlobalAuthKind[] = "global";
constexpr std::size_t kByteOrderMarkSize = 3;
constexpr char kByteOrderMark[] = "\xEF\xBB\xBF";

// Client platform codes of the peers' "device_type" texts.
struct DeviceTypePlatform {
  const char* deviceType;
  std::int32_t platform;
};
constexpr DeviceTypePlatform kDeviceTypePlatforms[] = {
    {"pc:win", 1},  {"pc:mac", 2},      {"pc:linux", 3},
    {"app:ios", 4}, {"app:android", 5}, {"app:harmony", 9},
};

// The peer's identity as its authenticator reports it.
struct PeerIdentity {
  std::string session;
  std::string connectCode;
  std::string deviceName;
  std::string deviceGuid;
  std::int32_t platform = 0;
  std::int32_t networkType = 0;
  bool keepNetworkType = false;
};

// A string member's text, or nothing when the member is missing or not a string.
bool ReadString(const rapidjson::Value& object, const char* name, std::string* out) {
  const auto member = object.FindMember(name);
  if (member == object.MemberEnd() || !member->value.IsString()) return false;
  *out = std::string(member->value.GetString(), member->value.GetStringLength());
  return true;
}

std::string FirstNonEmptyString(const rapidjson::Value& object, const char* first,
                                const char* second, std::string current) {
  std::string text;
  if (ReadString(object, first, &text)) current = text;
  if (current.empty() && ReadString(object, second, &text)) current = text;
  return current;
}

bool ReadInt32(const rapidjson::Value& object, const char* name, std::int32_t* out) {
  const auto member = object.FindMember(name);
  if (member == object.MemberEnd() || !member->value.IsInt()) return false;
  *out = member->value.GetInt();
  return true;
}

PeerIdentity ReadPeerIdentity(const std::string& jsonInfo, const std::string& sessionId,
                              std::int32_t platform, std::int32_t networkType,
                              bool keepNetworkType) {
  PeerIdentity peer{sessionId, {}, {}, {}, platform, networkType, keepNetworkType};
  std::string_view text(jsonInfo);
  if (text.size() >= kByteOrderMarkSize &&
      std::memcmp(text.data(), kByteOrderMark, kByteOrderMarkSize) == 0) {
    text.remove_prefix(kByteOrderMarkSize);
  }
  rapidjson::Document document;
  document.Parse(text.data(), text.size());
  if (document.HasParseError() || !document.IsObject()) {
    peer.deviceGuid = peer.session;
    return peer;
  }
  ReadString(document, "session", &peer.session);
  peer.connectCode = FirstNonEmptyString(document, "connectCode", "local_connect_code", {});
  peer.deviceName = FirstNonEmptyString(document, "deviceName", "computer_name", {});
  peer.deviceGuid = FirstNonEmptyString(document, "deviceGuid", "guid", {});
  if (peer.deviceGuid.empty()) peer.deviceGuid = peer.session;

  if (!ReadInt32(document, "clientPlatform", &peer.platform)) {
    std::string deviceType;
    if (ReadString(document, "device_type", &deviceType)) {
      for (const DeviceTypePlatform& entry : kDeviceTypePlatforms) {
        if (deviceType == entry.deviceType) peer.platform = entry.platform;
      }
    }
  }
  if (!keepNetworkType && !ReadInt32(document, "networkConnectionType", &peer.networkType)) {
    ReadInt32(document, "network_type", &peer.networkType);
  }
  return peer;
}

// Holds what the answer handler of one question needs.
struct PendingQuestion {
  base::Authenticator::ResultCallback done;
  std::int32_t authType = 0;
  std::int32_t errorCode = 0;
  std::string jsonInfo;
};

}  // namespace

std::string MakeGlobalAuthPayload(const base::Authenticator::UiInfo& info) {
  rapidjson::StringBuffer buffer;
  rapidjson::Writer<rapidjson::StringBuffer> writer(buffer);
  writer.StartObject();
  writer.Key("authKind");
  writer.String(kGlobalAuthKind);
  writer.Key("authType");
  writer.Int(info.type);
  writer.Key("errorCode");
  writer.Int(info.code);
  writer.Key("jsonInfo");
  writer.String(info.info.data(), static_cast<rapidjson::SizeType>(info.info.size()));
  writer.EndObject();
  return std::string(buffer.GetString(), buffer.GetSize());
}

zephcc_provider_result_t MakeLocalAnswer(std::uint32_t result) {
  zephcc_provider_result_t answer{};
  answer.size = sizeof(zephcc_provider_result_t);
  answer.result = result;
  return answer;
}

base::Authenticator::Result MakeAuthResult(const zephcc_provider_result_t& answer,
                                           std::int32_t authType, const std::string& jsonInfo) {
  base::Authenticator::Result result;
  const auto detail = static_cast<std::int32_t>(answer.detail_code);
  const auto code = [](std::int32_t value) {
    return static_cast<base::Authenticator::ErrorCode>(value);
  };
  switch (answer.result) {
    case ZEPHCC_RESULT_OK:
      result.type = authType;
      result.code = code(detail);
      break;
    case ZEPHCC_RESULT_TIMEOUT:
      result.type = 2;
      result.code = code(detail != 0 ? detail : 20);
      break;
    case ZEPHCC_RESULT_CANCELED:
      result.type = 1;
      result.code = code(detail != 0 ? detail : 9);
      break;
    default:
      result.type = 1;
      result.code = code(detail != 0 ? detail : 2);
      break;
  }
  result.info = answer.second_text != nullptr ? std::string(answer.second_text) : jsonInfo;
  return result;
}

RouteIdentityDecorator MakeAuthProviderRouteIdentityDecorator(const std::string& jsonInfo,
                                                             const std::string& sessionId,
                                                             std::int32_t platform,
                                                             std::int32_t networkType,
                                                             bool keepNetworkType) {
  PeerIdentity peer =
      ReadPeerIdentity(jsonInfo, sessionId, platform, networkType, keepNetworkType);
  return [peer = std::move(peer)](zephcc_event_t& event) {
    const char* code = TextOrNull(peer.connectCode);
    RouteIdentityTexts texts{code, code, code, event.route_identity.texts[3], code, code,
                             TextOrNull(peer.deviceName), TextOrNull(peer.deviceGuid)};
    FillRouteIdentityFacts(&event, texts);
    WritePeerFacts(&event, peer.platform, peer.networkType, peer.keepNetworkType);
    MarkRouteIdentityClaimedByPeer(&event);
  };
}

base::Authenticator::UiCallback MakeGlobalAuthProviderCallback(
    ServiceContext* service, zephcc_service_t* handle, std::uint32_t route,
    const std::string& sessionId, const std::string& deviceId, const std::string& requestKey,
    std::int32_t platform, std::int32_t networkType, bool keepNetworkType) {
  return [=](base::Authenticator::UiInfo info, base::Authenticator::ResultCallback done) {
    if (!done) return;
    const std::string payload = MakeGlobalAuthPayload(info);
    RouteIdentityDecorator decorator;
    if (route == ZEPHCC_ROUTE_WIRELESS_RECEIVE) {
      decorator = MakeAuthProviderRouteIdentityDecorator(info.info, sessionId, platform,
                                                         networkType, keepNetworkType);
    }
    auto question = std::make_shared<PendingQuestion>(
        PendingQuestion{done, info.type, info.code, info.info});
    zephcc_result_e raised = ZEPHCC_RESULT_NOT_INITIALIZED;
    if (service != nullptr) {
      uint64_t id = 0;
      raised = service->RequestProvider(
          handle, kAuthenticationRequestKind, route, sessionId.c_str(), TextOrNull(deviceId),
          payload.c_str(), 0,
          [question](const zephcc_provider_result_t& answer) {
            question->done(MakeAuthResult(answer, question->authType, question->jsonInfo));
          },
          &id, TextOrNull(requestKey), std::move(decorator));
    }
    if (raised == ZEPHCC_RESULT_OK) return;
    done(MakeAuthResult(MakeLocalAnswer(raised), info.type, info.info));
  };
}

}  // namespace zephcc::core
