// Commands, media packets and peer-to-peer messages of a session, routed to the runtime that
// serves its route.

#include <memory>
#include <utility>

#include "core/records/results.h"
#include "core/session_context.h"
#include "core/session_reports.h"

namespace zephcc::core {
namespace {

namespace wired = session::android_wired;

// On the receive side, commands of this kind go to the runtime even before the target's command
// channel reports open; the runtime decides what to do with them.
constexpr uint32_t kUnsolicitedReceiveCommandKind = 3;
// Records of at least this size carry target_session_id.
constexpr uint32_t kRawCommandSizeWithTarget = 56;

std::string TextOrEmpty(const char* text) { return text != nullptr ? std::string(text) : std::string(); }

// The command result event (type 7): the submit result in its error part and the receipt at 264.
zephcc_event_t MakeCommandResultEvent(ServiceContext& service, uint32_t route,
                                      const std::string& target, const std::string& device_id,
                                      uint32_t state, zephcc_result_e code,
                                      const zephcc_command_receipt_t& receipt) {
  zephcc_error_info_t error = PlainErrorInfo(code);
  error.detail_code = receipt.detail_code;
  error.domain = route;
  error.terminal = code != ZEPHCC_RESULT_OK ? 1 : 0;
  if (receipt.message != nullptr) error.message = receipt.message;
  zephcc_event_t event = service.MakeStateEvent(route, TextOrNull(target), TextOrNull(device_id),
                                                state, state, &error);
  event.type = ZEPHCC_EVENT_COMMAND_RESULT;
  event.receipt = receipt;
  return event;
}

zephcc_command_receipt_t EmptyReceipt() {
  zephcc_command_receipt_t receipt{};
  return receipt;
}

}  // namespace

zephcc_result_e SessionContext::SendRawCommand(zephcc_service_t* handle,
                                               const zephcc_raw_command_t& command) {
  if (!ServiceStarted()) return ZEPHCC_RESULT_NOT_INITIALIZED;
  std::string session_id;
  std::string device_id;
  std::string device_key;
  std::array<std::string, 7> identity;
  wired::AndroidWiredFacts facts;
  uint32_t state = 0;
  {
    base::MutexLock lock(mutex_);
    session_id = session_id_;
    device_id = device_id_;
    device_key = device_key_;
    state = state_;
    if (route_type_ == ZEPHCC_ROUTE_ANDROID_ADB) identity = adb_result_.identityTexts;
    if (route_type_ == ZEPHCC_ROUTE_WIRELESS_SEND || route_type_ == ZEPHCC_ROUTE_WIRELESS_RECEIVE) {
      identity = wireless_send_result_.identityTexts;
    }
    facts = android_wired_facts_.facts;
  }
  if (identity[0].empty()) identity[0] = device_key;

  switch (route_type_) {
    case ZEPHCC_ROUTE_ANDROID_ADB: {
      session::android_adb::AndroidAdbDefaultRuntime* runtime = service_->AndroidAdbRuntime();
      if (runtime == nullptr || !runtime->IsCommandChannelOpen(session_id)) {
        return Record(ZEPHCC_RESULT_BAD_STATE);
      }
      zephcc_command_receipt_t receipt = EmptyReceipt();
      const zephcc_result_e code =
          runtime->SubmitCommand(ZEPHCC_ROUTE_ANDROID_ADB, session_id, device_id, command, &receipt);
      zephcc_event_t event = MakeCommandResultEvent(*service_, route_type_, session_id, device_id,
                                                    state, code, receipt);
      FillRouteIdentityFacts(&event, RouteIdentityFromResult(device_id, identity));
      service_->DeliverEvent(HandleOr(handle), event);
      return Record(code);
    }
    case ZEPHCC_ROUTE_ANDROID_WIRED: {
      if (!android_wired_runtime_) return Record(ZEPHCC_RESULT_BAD_STATE);
      zephcc_event_t event{};
      const zephcc_result_e code = android_wired_runtime_->SendRawCommand(command, &event);
      if (event.size == 0) {
        event = MakeCommandResultEvent(*service_, route_type_, session_id, device_id, state, code,
                                       EmptyReceipt());
      }
      wired::FillAndroidWiredEventFacts(facts, &event);
      service_->DeliverEvent(HandleOr(handle), event);
      return Record(code);
    }
    case ZEPHCC_ROUTE_WIRELESS_SEND:
    case ZEPHCC_ROUTE_WIRELESS_RECEIVE: {
      std::string target = session_id;
      if (command.size >= kRawCommandSizeWithTarget && command.target_session_id != nullptr &&
          command.target_session_id[0] != '\0') {
        target = command.target_session_id;
      }
      session::wireless_send::WirelessSendDefaultRuntime* runtime = service_->WirelessSendRuntime();
      if (runtime == nullptr) return Record(ZEPHCC_RESULT_BAD_STATE);
      const bool unchecked = route_type_ == ZEPHCC_ROUTE_WIRELESS_RECEIVE &&
                             command.command_kind == kUnsolicitedReceiveCommandKind;
      if (!unchecked && !runtime->IsCommandChannelOpen(target)) {
        return Record(ZEPHCC_RESULT_BAD_STATE);
      }
      zephcc_command_receipt_t receipt = EmptyReceipt();
      const zephcc_result_e code = runtime->SendRawCommand(target, device_id, command, &receipt);
      zephcc_event_t event =
          MakeCommandResultEvent(*service_, route_type_, target, device_id, state, code, receipt);
      FillRouteIdentityFacts(&event, RouteIdentityFromResult(device_id, identity));
      service_->DeliverEvent(HandleOr(handle), event);
      return Record(code);
    }
    default:
      return Record(ZEPHCC_RESULT_UNSUPPORTED);
  }
}

zephcc_result_e SessionContext::SendVideoPacket(zephcc_service_t*, const zephcc_video_packet_t& packet) {
  if (!ServiceStarted()) return ZEPHCC_RESULT_NOT_INITIALIZED;
  if (route_type_ != ZEPHCC_ROUTE_WIRELESS_SEND) return Record(ZEPHCC_RESULT_UNSUPPORTED);
  session::wireless_send::WirelessSendDefaultRuntime* runtime = service_->WirelessSendRuntime();
  if (runtime == nullptr) return Record(ZEPHCC_RESULT_BAD_STATE);
  const SessionSnapshot snapshot = MakeSnapshot(0);
  return Record(runtime->SendVideoPacket(snapshot.sessionId, snapshot.deviceId, packet));
}

zephcc_result_e SessionContext::SendAudioPacket(zephcc_service_t*, const zephcc_audio_packet_t& packet) {
  if (!ServiceStarted()) return ZEPHCC_RESULT_NOT_INITIALIZED;
  if (route_type_ != ZEPHCC_ROUTE_WIRELESS_SEND) return Record(ZEPHCC_RESULT_UNSUPPORTED);
  session::wireless_send::WirelessSendDefaultRuntime* runtime = service_->WirelessSendRuntime();
  if (runtime == nullptr) return Record(ZEPHCC_RESULT_BAD_STATE);
  const SessionSnapshot snapshot = MakeSnapshot(0);
  return Record(runtime->SendAudioPacket(snapshot.sessionId, snapshot.deviceId, packet));
}

zephcc_result_e SessionContext::HandleWirelessSendP2pMessage(
    zephcc_service_t*, const zephcc_wireless_send_p2p_message_t& message) {
  if (!ServiceStarted()) return ZEPHCC_RESULT_NOT_INITIALIZED;
  if (route_type_ != ZEPHCC_ROUTE_WIRELESS_SEND) return Record(ZEPHCC_RESULT_UNSUPPORTED);
  if (service_->WirelessSendRuntime() == nullptr) return Record(ZEPHCC_RESULT_BAD_STATE);
  auto source = TextOrEmpty(message.peer_source_code);
  auto client = TextOrEmpty(message.peer_client_id);
  auto text = TextOrEmpty(message.message);
  if (text.empty()) return Record(ZEPHCC_RESULT_INVALID_ARGUMENT);
  return Record(Post(start_worker_, [this, source = std::move(source), client = std::move(client),
                                     text = std::move(text)] {
    session::wireless_send::WirelessSendDefaultRuntime* runtime = service_->WirelessSendRuntime();
    const zephcc_result_e code = runtime != nullptr ? runtime->HandleP2pMessage(source, client, text)
                                                    : ZEPHCC_RESULT_BAD_STATE;
    service_->SetLastResult(code);
  }));
}

}  // namespace zephcc::core
