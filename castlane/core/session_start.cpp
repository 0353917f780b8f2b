// Session start: the options checks, the start task of each route, and the reports of the
// routes' start results.

#include <cstring>
#include <memory>
#include <utility>

#include "core/records/results.h"
#include "core/session_context.h"
#include "core/session_event_forwarders.h"
#include "core/session_reports.h"
#include "core/session_state_machine.h"

namespace zephcc::core {
namespace {

namespace adb = session::android_adb;
namespace wired = session::android_wired;
namespace wireless = session::wireless_send;

// What the iPhone start needs of the options record and the create configuration.
constexpr uint32_t kIosStartOptionsSize = 650;
constexpr uint32_t kIosDeviceFamily = 2;
constexpr uint32_t kIosProfile = 3;
constexpr uint32_t kIosSerialText = 2;
// The bytes of a ready-made event that the debug-bridge report copies.
constexpr std::size_t kReadyEventCopiedBytes = offsetof(zephcc_event_t, route_result_text);

bool NonEmpty(const char* text) { return text != nullptr && text[0] != '\0'; }
bool UsbId(uint32_t id) { return id >= 1 && id <= 65535; }

}  // namespace

zephcc_result_e SessionContext::Start(zephcc_service_t* handle,
                                      const zephcc_session_start_options_t& options) {
  if (!ServiceStarted()) return ZEPHCC_RESULT_NOT_INITIALIZED;
  switch (route_type_) {
    case ZEPHCC_ROUTE_IOS_WIRED:
      return Record(StartIosWired(handle, options));
    case ZEPHCC_ROUTE_ANDROID_WIRED: {
      auto request = std::make_shared<wired::AndroidWiredStartPreflightRequest>(
          MakeAndroidWiredRequest(options));
      return Record(Post(start_worker_, [this, handle, request] {
        RunAndroidWiredStart(handle, std::move(*request));
      }));
    }
    case ZEPHCC_ROUTE_WIRELESS_SEND:
    case ZEPHCC_ROUTE_WIRELESS_RECEIVE: {
      auto request =
          std::make_shared<wireless::WirelessSendPublicStartRequest>(MakeWirelessSendRequest(options));
      return Record(Post(start_worker_, [this, handle, request] {
        RunWirelessSendStart(handle, std::move(*request));
      }));
    }
    case ZEPHCC_ROUTE_ANDROID_ADB: {
      auto request =
          std::make_shared<adb::AndroidAdbRouteOrchestrationRequest>(MakeAndroidAdbRequest(options));
      {
        base::MutexLock lock(mutex_);
        adb_tool_path_ = request->adbToolPath;
      }
      return Record(
          Post(start_worker_, [this, handle, request] { RunStart(handle, std::move(*request)); }));
    }
    default:
      return Record(ZEPHCC_RESULT_UNSUPPORTED);
  }
}

zephcc_result_e SessionContext::StartIosWired(zephcc_service_t* handle,
                                              const zephcc_session_start_options_t& options) {
  // The create configuration never changes after creation, so it is read without the mutex.
  const bool valid = options.size >= kIosStartOptionsSize && device_family_ == kIosDeviceFamily &&
                     profile_ == kIosProfile && !device_id_.empty() && !device_key_.empty() &&
                     !session_key_.empty() && NonEmpty(options.ios_texts[0]) &&
                     NonEmpty(options.ios_texts[kIosSerialText]) &&
                     UsbId(options.ios_usb_vendor_id) && UsbId(options.ios_usb_product_id);
  if (!valid) return ZEPHCC_RESULT_INVALID_ARGUMENT;
  auto request = std::make_shared<zephcastlane::ios_wired::IosWiredPublicStartRequest>(
      MakeIosWiredRequest(options));
  if (!ios_wired_runtime_) return ZEPHCC_RESULT_BAD_STATE;
  const zephcc_result_e transport = ios_wired_runtime_->EnsureTransportStarted();
  if (transport != ZEPHCC_RESULT_OK) return transport;
  const zephcc_result_e queued = Post(start_worker_, [this, handle, request] {
    RunIosWiredStart(handle, std::move(*request));
  });
  if (queued != ZEPHCC_RESULT_OK) ios_wired_runtime_->StopTransport();
  return queued;
}

void SessionContext::RunStart(zephcc_service_t* handle, adb::AndroidAdbRouteOrchestrationRequest request) {
  request.PointEncodeConfigAtLaunchData();
  adb::AndroidAdbRouteOrchestrationResult result;
  adb::AndroidAdbDefaultRuntime* runtime = service_->AndroidAdbRuntime();
  zephcc_result_e code = ZEPHCC_RESULT_BAD_STATE;
  if (runtime != nullptr) {
    runtime->SetEventCallback(MakeRouteEventForwarder(service_.get(), HandleOr(handle)));
    code = runtime->RunRouteOrchestration(request, &result);
  }
  {
    base::MutexLock lock(mutex_);
    adb_result_ = result;
    StoreRouteResultLocked(result.sessionId, result.state);
  }
  ReportAndroidAdbResult(handle, code, result);
  if (runtime != nullptr) runtime->StartPostStartStreams(result);
  service_->SetLastResult(code);
}

void SessionContext::RunAndroidWiredStart(zephcc_service_t* handle,
                                          wired::AndroidWiredStartPreflightRequest request) {
  wired::AndroidWiredStartPreflightResult preflight;
  wired::AndroidWiredStartPreflightRuntime* preflight_runtime =
      service_->AndroidWiredPreflightRuntime();
  zephcc_result_e code = ZEPHCC_RESULT_BAD_STATE;
  if (preflight_runtime != nullptr) {
    code = preflight_runtime->Run(request, &preflight);
    if (code == ZEPHCC_RESULT_OK && !android_wired_runtime_) {
      // The preflight alone starts nothing: without the session's runtime the start fails.
      code = ZEPHCC_RESULT_BAD_STATE;
    } else if (code == ZEPHCC_RESULT_OK) {
      {
        base::MutexLock lock(mutex_);
        android_wired_facts_ = preflight;
        StoreRouteResultLocked(preflight.sessionId, preflight.state);
      }
      zephcc_service_t* forward_handle = HandleOr(handle);
      android_wired_runtime_->SetEventCallback([this, forward_handle](const zephcc_event_t& event) {
        ForwardAndroidWiredEvent(forward_handle, event);
      });
      wired::AndroidWiredStartResult started;
      code = android_wired_runtime_->Start(preflight, &started);
      preflight.resultCode = started.resultCode;
      preflight.state = started.state;
      preflight.sessionId = started.sessionId;
      preflight.secondId = started.secondId;
    }
  }
  {
    base::MutexLock lock(mutex_);
    android_wired_facts_ = preflight;
    if (!preflight.sessionId.empty()) session_id_ = preflight.sessionId;
    if (code != ZEPHCC_RESULT_OK) {
      state_ = kSessionStateFailed;
    } else if (state_ != kSessionStateRunning) {
      // A concurrent event may already have moved the session to running.
      state_ = preflight.state;
    }
  }
  ReportAndroidWiredResult(handle, code, preflight);
  if (code != ZEPHCC_RESULT_OK) StopAndroidWiredRuntime(handle, 3, nullptr);
  service_->SetLastResult(code);
}

void SessionContext::RunWirelessSendStart(zephcc_service_t* handle,
                                          wireless::WirelessSendPublicStartRequest request) {
  wireless::WirelessSendPublicResult result;
  wireless::WirelessSendDefaultRuntime* runtime = service_->WirelessSendRuntime();
  zephcc_result_e code = ZEPHCC_RESULT_BAD_STATE;
  if (runtime != nullptr) {
    runtime->SetEventCallback(MakeRouteEventForwarder(service_.get(), HandleOr(handle)));
    code = runtime->Start(request, &result);
  }
  {
    base::MutexLock lock(mutex_);
    wireless_send_result_ = result;
    StoreRouteResultLocked(result.sessionId, result.state);
  }
  ReportWirelessSendResult(handle, code != ZEPHCC_RESULT_OK ? ZEPHCC_EVENT_ERROR : ZEPHCC_EVENT_STATE,
                           code, result);
  service_->SetLastResult(code);
}

void SessionContext::RunIosWiredStart(zephcc_service_t* handle,
                                      zephcastlane::ios_wired::IosWiredPublicStartRequest request) {
  zephcc_result_e code = ZEPHCC_RESULT_BAD_STATE;
  if (ios_wired_runtime_) {
    zephcc_service_t* forward_handle = HandleOr(handle);
    code = ios_wired_runtime_->Start(request, [this, forward_handle](const zephcc_event_t& event) {
      ForwardIosWiredEvent(forward_handle, event);
    });
  }
  service_->SetLastResult(code);
}

void SessionContext::ReportAndroidAdbResult(zephcc_service_t* handle, zephcc_result_e code,
                                            const adb::AndroidAdbRouteOrchestrationResult& result) {
  const zephcc_error_info_t error =
      ReportErrorInfo(result.error, code, result.detailCode, route_type_);
  zephcc_event_t event = service_->MakeStateEvent(route_type_, TextOrNull(result.sessionId),
                                                  TextOrNull(result.peerKey), 0, result.state,
                                                  &error);
  const RouteIdentityTexts identity = RouteIdentityFromResult(result.peerKey, result.identityTexts);
  FillRouteIdentityFacts(&event, identity);
  event.route_result_text = TextOrNull(result.resultText);
  service_->DeliverEvent(HandleOr(handle), event);

  for (std::size_t i = 0; i < result.readyEvents.size(); ++i) {
    const adb::AndroidAdbReadyEvent& ready = result.readyEvents[i];
    if (!ready.present || (i == 0 && ready.event.size != sizeof(zephcc_event_t))) continue;
    zephcc_event_t extra{};
    std::memcpy(&extra, &ready.event, kReadyEventCopiedBytes);
    extra.session_key = event.session_key;
    extra.peer_key = event.peer_key;
    FillRouteIdentityFacts(&extra, identity);
    extra.route_result_text = event.route_result_text;
    service_->DeliverEvent(HandleOr(handle), extra);
  }
  if (code != ZEPHCC_RESULT_OK) service_->DeliverEvent(HandleOr(handle), ErrorCopy(event));
}

void SessionContext::ReportAndroidWiredResult(zephcc_service_t* handle, zephcc_result_e code,
                                              const wired::AndroidWiredStartPreflightResult& result) {
  const zephcc_error_info_t error = ReportErrorInfo(std::nullopt, code, 0, route_type_);
  const uint32_t state = code != ZEPHCC_RESULT_OK ? kSessionStateFailed : result.state;
  zephcc_event_t event = service_->MakeStateEvent(route_type_, TextOrNull(result.sessionId),
                                                  TextOrNull(result.secondId), 0, state, &error);
  wired::FillAndroidWiredEventFacts(result.facts, &event);
  service_->DeliverEvent(HandleOr(handle), event);
  if (code != ZEPHCC_RESULT_OK) service_->DeliverEvent(HandleOr(handle), ErrorCopy(event));
}

void SessionContext::ReportWirelessSendResult(zephcc_service_t* handle, uint32_t event_type,
                                              zephcc_result_e code,
                                              const wireless::WirelessSendPublicResult& result) {
  if (StateEndsPendingQuestions(result.state)) {
    service_->FailPendingProviderRequest(result.sessionId);
  }
  const uint32_t route = result.routeType != 0 ? result.routeType : route_type_;
  const zephcc_error_info_t error =
      ReportErrorInfo(result.error, code, result.detailCode, route_type_);
  zephcc_event_t event =
      service_->MakeStateEvent(route, TextOrNull(result.sessionId), TextOrNull(result.peerKey),
                               result.previousState, result.state, &error);
  event.type = event_type;
  FillRouteIdentityFacts(&event, RouteIdentityFromResult(result.peerKey, result.identityTexts));
  service_->DeliverEvent(HandleOr(handle), event);
  if (code != ZEPHCC_RESULT_OK && event_type != ZEPHCC_EVENT_ERROR) {
    service_->DeliverEvent(HandleOr(handle), ErrorCopy(event));
  }
}

}  // namespace zephcc::core
