#include "core/wireless_receive_glue.h"

#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include <memory>
#include <utility>

#include "core/authentication_provider.h"
#include "core/records/event_record.h"
#include "core/service_context.h"

namespace zephcc::core {
namespace {

constexpr char kTrustAuthKind[] = "trust";

const std::string& KeyOrSession(const std::string& key, const std::string& sessionId) {
  return key.empty() ? sessionId : key;
}

struct PendingTrustRequest {
  session::wireless_send::TrustRequestCompletion done;
  proto::internal::RequestEvent event;
};

}  // namespace

proto::internal::RequestResult MakeRequestResult(const zephcc_provider_result_t& answer,
                                                 const std::string& fallbackJson) {
  using Verdict = proto::internal::RequestResult;
  Verdict::Result verdict = Verdict::REFUSE;
  if (answer.result == ZEPHCC_RESULT_OK) {
    // An answered value the protocol does not name is a refusal (one above INT_MAX turns
    // negative here, which no verdict is).
    if (Verdict::Result_IsValid(static_cast<int>(answer.detail_code))) {
      verdict = static_cast<Verdict::Result>(answer.detail_code);
    }
  } else if (answer.result == ZEPHCC_RESULT_TIMEOUT) {
    verdict = Verdict::WAIT_AGREE_TIMEOUT;
  }
  proto::internal::RequestResult result;
  result.set_result(verdict);
  result.set_json_data(answer.second_text != nullptr ? std::string(answer.second_text)
                                                     : fallbackJson);
  return result;
}

std::string MakeTrustRequestPayload(const proto::internal::RequestEvent& event) {
  rapidjson::StringBuffer buffer;
  rapidjson::Writer<rapidjson::StringBuffer> writer(buffer);
  writer.StartObject();
  writer.Key("authKind");
  writer.String(kTrustAuthKind);
  writer.Key("sessionType");
  writer.Int(event.session_type());
  writer.Key("requestInfo");
  writer.String(event.request_info().data(),
                static_cast<rapidjson::SizeType>(event.request_info().size()));
  writer.EndObject();
  return std::string(buffer.GetString(), buffer.GetSize());
}

session::wireless_send::WirelessReceiveAuthCallback MakeWirelessReceiveAuthCallback(
    const WirelessReceiveGlueContext& context) {
  return [context](const std::string& key, base::Authenticator::UiInfo info,
                   base::Authenticator::ResultCallback done) {
    const base::Authenticator::UiCallback ask = MakeGlobalAuthProviderCallback(
        context.service, context.handle, ZEPHCC_ROUTE_WIRELESS_RECEIVE,
        KeyOrSession(key, context.sessionId), context.deviceId, context.sessionId,
        context.platform, context.networkType, context.keepNetworkType);
    ask(std::move(info), std::move(done));
  };
}

session::wireless_send::WirelessReceiveTrustCallback MakeWirelessReceiveTrustCallback(
    const WirelessReceiveGlueContext& context) {
  return [context](const std::string& key, session::wireless_send::TrustRequestCompletion done,
                   proto::internal::RequestEvent event) {
    if (!done) return;
    const std::string payload = MakeTrustRequestPayload(event);
    const std::string& first = KeyOrSession(key, context.sessionId);
    zephcc_result_e raised = ZEPHCC_RESULT_NOT_INITIALIZED;
    if (context.service != nullptr) {
      auto pending = std::make_shared<PendingTrustRequest>(PendingTrustRequest{done, event});
      RouteIdentityDecorator decorator = MakeAuthProviderRouteIdentityDecorator(
          event.request_info(), first, context.platform, context.networkType,
          context.keepNetworkType);
      uint64_t id = 0;
      raised = context.service->RequestProvider(
          context.handle, kAuthenticationRequestKind, ZEPHCC_ROUTE_WIRELESS_RECEIVE,
          first.c_str(), TextOrNull(context.deviceId), payload.c_str(), 0,
          [pending](const zephcc_provider_result_t& answer) {
            pending->done(MakeRequestResult(answer, pending->event.request_info()));
          },
          &id, TextOrNull(context.sessionId), std::move(decorator));
    }
    if (raised == ZEPHCC_RESULT_OK) return;
    done(MakeRequestResult(MakeLocalAnswer(raised), event.request_info()));
  };
}

}  // namespace zephcc::core
