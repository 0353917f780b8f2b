// Session stop and cancel per route, the Android wired clean-up and the accessory and driver
// notifications, with the reports they deliver.

#include <cstddef>
#include <cstring>
#include <utility>

#include "core/records/results.h"
#include "core/session_context.h"
#include "core/session_registry.h"
#include "core/session_reports.h"
#include "core/session_state_machine.h"

namespace zephcc::core {
namespace {

namespace adb = session::android_adb;
namespace wired = session::android_wired;
namespace wireless = session::wireless_send;

constexpr uint32_t kReasonStop = 0;
constexpr uint32_t kReasonCancel = 1;
constexpr uint32_t kReasonFailureCleanup = 3;

// Stop facts part at offset 656: its size, then a mask of the values the route filled.
constexpr uint32_t kStopFactsSize = 68;
constexpr uint32_t kAndroidAdbStopFactsMask = 127;
constexpr uint32_t kAndroidWiredStopFactsMask = 224;

// A removed device during the transfer clean-up shows up as this I/O error of a running session.
constexpr uint32_t kTransferErrorCode = ZEPHCC_RESULT_IO_ERROR;
constexpr uint32_t kTransferErrorStage = 5;
constexpr uint32_t kTransferErrorCategory = 3;
constexpr char kDeviceRemovedMessage[] = "android wired device was removed during transfer cleanup";

// Each route's layout of the stop facts part. The part sits at an 8-byte boundary but is 68 bytes
// long, so the layouts are packed to 4 to keep that size with their 64-bit values.
#pragma pack(push, 4)
struct AndroidAdbStopFacts {
  uint32_t size;
  uint32_t field_mask;
  uint64_t fact_a;
  uint32_t fact_b;
  uint16_t fact_c;
  uint16_t reserved0;
  uint32_t fact_d;
  uint8_t reserved1[40];
};

struct AndroidWiredStopFacts {
  uint32_t size;
  uint32_t field_mask;
  uint8_t fact_byte;
  uint8_t reserved0[11];
  uint8_t flag_a;
  uint8_t flag_b;
  uint8_t reserved1[6];
  uint64_t value64;
  uint32_t value32;
  uint8_t reserved2[28];
};
#pragma pack(pop)

constexpr std::size_t kStopFactsOffset = offsetof(zephcc_event_t, stop_facts);
static_assert(kStopFactsOffset == 656);
static_assert(sizeof(AndroidAdbStopFacts) == sizeof(zephcc_stop_facts_t));
static_assert(kStopFactsOffset + offsetof(AndroidAdbStopFacts, fact_a) == 664);
static_assert(kStopFactsOffset + offsetof(AndroidAdbStopFacts, fact_b) == 672);
static_assert(kStopFactsOffset + offsetof(AndroidAdbStopFacts, fact_c) == 676);
static_assert(kStopFactsOffset + offsetof(AndroidAdbStopFacts, fact_d) == 680);
static_assert(sizeof(AndroidWiredStopFacts) == sizeof(zephcc_stop_facts_t));
static_assert(kStopFactsOffset + offsetof(AndroidWiredStopFacts, fact_byte) == 664);
static_assert(kStopFactsOffset + offsetof(AndroidWiredStopFacts, flag_a) == 676);
static_assert(kStopFactsOffset + offsetof(AndroidWiredStopFacts, flag_b) == 677);
static_assert(kStopFactsOffset + offsetof(AndroidWiredStopFacts, value64) == 684);
static_assert(kStopFactsOffset + offsetof(AndroidWiredStopFacts, value32) == 692);

// Reads the event's stop facts as a route's layout, lets `fill` set its values and writes them
// back; bytes the route does not lay out stay as they were.
template <typename Facts, typename Fill>
void UpdateStopFacts(zephcc_event_t* event, Fill fill) {
  Facts facts;
  std::memcpy(&facts, &event->stop_facts, sizeof(facts));
  fill(facts);
  std::memcpy(&event->stop_facts, &facts, sizeof(facts));
}

void FillAndroidAdbStopFacts(zephcc_event_t* event, const adb::AndroidAdbCleanupResult& result) {
  UpdateStopFacts<AndroidAdbStopFacts>(event, [&](AndroidAdbStopFacts& facts) {
    facts.size = kStopFactsSize;
    facts.field_mask = kAndroidAdbStopFactsMask;
    facts.fact_a = result.factA;
    facts.fact_b = result.factB;
    facts.fact_c = result.factC;
    facts.fact_d = result.factD;
  });
}

void FillAndroidWiredStopFacts(zephcc_event_t* event, const wired::AndroidWiredStopResult& result) {
  UpdateStopFacts<AndroidWiredStopFacts>(event, [&](AndroidWiredStopFacts& facts) {
    facts.size = kStopFactsSize;
    facts.field_mask = kAndroidWiredStopFactsMask;
    facts.fact_byte = result.factByte;
    facts.flag_a = 1;
    facts.flag_b = 1;
    facts.value64 = result.factValue64;
    facts.value32 = result.factValue32;
  });
}

bool IsTransferErrorOfRunningSession(const zephcc_event_t& event) {
  return event.type == ZEPHCC_EVENT_ERROR && event.route == ZEPHCC_ROUTE_ANDROID_WIRED &&
         event.previous_state == kSessionStateRunning && event.error.code == kTransferErrorCode &&
         event.error.size >= sizeof(zephcc_error_info_t) &&
         event.error.stage == kTransferErrorStage && event.error.category == kTransferErrorCategory;
}

std::string TextOrEmpty(const char* text) { return text != nullptr ? std::string(text) : std::string(); }

}  // namespace

zephcc_result_e SessionContext::Stop(zephcc_service_t* handle) {
  if (!ServiceStarted()) return ZEPHCC_RESULT_NOT_INITIALIZED;
  switch (route_type_) {
    case ZEPHCC_ROUTE_ANDROID_ADB:
      return Record(StopAndroidAdb(handle, kReasonStop));
    case ZEPHCC_ROUTE_ANDROID_WIRED:
      return Record(Post(stop_worker_, [this, handle] {
        // Runs after any update a concurrent caller is making under the mutex.
        { base::MutexLock lock(mutex_); }
        RunAndroidWiredStop(handle, kReasonStop);
      }));
    case ZEPHCC_ROUTE_IOS_WIRED:
      return Record(StopIosWired(kReasonStop));
    case ZEPHCC_ROUTE_WIRELESS_SEND:
    case ZEPHCC_ROUTE_WIRELESS_RECEIVE:
      return Record(StopWireless(handle, kReasonStop));
    default:
      return Record(ZEPHCC_RESULT_UNSUPPORTED);
  }
}

zephcc_result_e SessionContext::Cancel(zephcc_service_t* handle) {
  if (!ServiceStarted()) return ZEPHCC_RESULT_NOT_INITIALIZED;
  switch (route_type_) {
    case ZEPHCC_ROUTE_ANDROID_ADB:
      return Record(StopAndroidAdb(handle, kReasonCancel));
    case ZEPHCC_ROUTE_ANDROID_WIRED:
      return Record(RunAndroidWiredStop(handle, kReasonCancel));
    case ZEPHCC_ROUTE_IOS_WIRED:
      return Record(StopIosWired(kReasonCancel));
    case ZEPHCC_ROUTE_WIRELESS_SEND:
    case ZEPHCC_ROUTE_WIRELESS_RECEIVE:
      return Record(StopWireless(handle, kReasonCancel));
    default:
      return Record(ZEPHCC_RESULT_UNSUPPORTED);
  }
}

zephcc_result_e SessionContext::StopAndroidAdb(zephcc_service_t* handle, uint32_t reason) {
  uint32_t previous_state = 0;
  {
    base::MutexLock lock(mutex_);
    previous_state = state_;
  }
  adb::AndroidAdbCleanupResult result;
  result.resultCode = ZEPHCC_RESULT_OK;
  result.state = kSessionStateClosed;
  const adb::AndroidAdbStopRequest request = MakeAndroidAdbStopRequest(reason);
  adb::AndroidAdbDefaultRuntime* runtime = service_->AndroidAdbRuntime();
  zephcc_result_e code = ZEPHCC_RESULT_BAD_STATE;
  if (runtime != nullptr) {
    code = reason == kReasonCancel ? runtime->Cancel(request, &result)
                                   : runtime->Stop(request, &result);
  }
  {
    base::MutexLock lock(mutex_);
    adb_stop_result_ = result;
    state_ = result.state;
  }
  ReportAndroidAdbStopResult(handle, code, previous_state, result);
  return code;
}

void SessionContext::ReportAndroidAdbStopResult(zephcc_service_t* handle, zephcc_result_e code,
                                                uint32_t previous_state,
                                                const adb::AndroidAdbCleanupResult& result) {
  std::string session_id;
  std::string device_id;
  std::array<std::string, 7> identity;
  {
    base::MutexLock lock(mutex_);
    session_id = session_id_;
    device_id = device_id_;
    identity = adb_result_.identityTexts;
    if (identity[0].empty()) identity[0] = device_key_;
  }
  const zephcc_error_info_t error = ReportErrorInfo(std::nullopt, code, 0, route_type_);
  zephcc_event_t event = service_->MakeStateEvent(ZEPHCC_ROUTE_ANDROID_ADB, TextOrNull(session_id),
                                                  TextOrNull(device_id), previous_state,
                                                  result.state, &error);
  FillRouteIdentityFacts(&event, RouteIdentityFromResult(device_id, identity));
  FillAndroidAdbStopFacts(&event, result);
  service_->DeliverEvent(HandleOr(handle), event);
}

zephcc_result_e SessionContext::StopWireless(zephcc_service_t* handle, uint32_t reason) {
  uint32_t previous_state = 0;
  {
    base::MutexLock lock(mutex_);
    previous_state = state_;
  }
  const SessionSnapshot snapshot = MakeSnapshot(reason);
  service_->FailPendingProviderRequest(snapshot.sessionId);
  wireless::WirelessSendPublicResult result;
  wireless::WirelessSendDefaultRuntime* runtime = service_->WirelessSendRuntime();
  zephcc_result_e code = ZEPHCC_RESULT_BAD_STATE;
  if (runtime != nullptr) {
    code = reason == kReasonCancel ? runtime->Cancel(snapshot, &result)
                                   : runtime->Stop(snapshot, &result);
  }
  result.previousState = previous_state;
  {
    base::MutexLock lock(mutex_);
    wireless_send_result_ = result;
    StoreRouteResultLocked(result.sessionId, result.state);
  }
  ReportWirelessSendResult(handle, ZEPHCC_EVENT_STATE, code, result);
  return code;
}

zephcc_result_e SessionContext::StopIosWired(uint32_t reason) {
  if (!ios_wired_runtime_) return ZEPHCC_RESULT_BAD_STATE;
  // Lets a start that is still running notice the stop at once.
  ios_wired_runtime_->RequestStop(reason);
  return Post(stop_worker_, [this, reason] {
    const zephcc_result_e code =
        ios_wired_runtime_ ? ios_wired_runtime_->Stop(reason) : ZEPHCC_RESULT_BAD_STATE;
    service_->SetLastResult(code);
  });
}

zephcc_result_e SessionContext::RunAndroidWiredStop(zephcc_service_t* handle, uint32_t reason) {
  if (reason != kReasonStop && !android_wired_runtime_) return ZEPHCC_RESULT_BAD_STATE;
  wired::AndroidWiredStopResult result;
  result.resultCode = ZEPHCC_RESULT_OK;
  result.state = kSessionStateClosed;
  result.report = true;
  zephcc_result_e code = ZEPHCC_RESULT_OK;
  if (android_wired_runtime_) code = android_wired_runtime_->Stop(reason, &result);
  uint32_t previous_state = 0;
  {
    base::MutexLock lock(mutex_);
    previous_state = state_;
    state_ = result.state;
  }
  if (result.report) ReportAndroidWiredStopResult(handle, result, previous_state);
  return code;
}

void SessionContext::StopAndroidWiredRuntime(zephcc_service_t* handle, uint32_t reason,
                                             const zephcc_event_t* pending_event) {
  if (!android_wired_runtime_) return;
  wired::AndroidWiredStopResult result;
  android_wired_runtime_->Stop(reason, &result);
  if (pending_event != nullptr) {
    zephcc_event_t event = *pending_event;
    if (result.deviceRemoved && IsTransferErrorOfRunningSession(event)) {
      event.error.code = ZEPHCC_RESULT_NOT_FOUND;
      event.error.detail_code = 0;
      event.error.message = kDeviceRemovedMessage;
    }
    service_->DeliverEvent(HandleOr(handle), event);
  }
  uint32_t previous_state = 0;
  {
    base::MutexLock lock(mutex_);
    previous_state = state_;
    // A runtime that reported no state leaves the session where it was (failed, typically).
    if (result.state != 0) state_ = result.state;
  }
  if (result.report) ReportAndroidWiredStopResult(handle, result, previous_state);
}

void SessionContext::ReportAndroidWiredStopResult(zephcc_service_t* handle,
                                                  const wired::AndroidWiredStopResult& result,
                                                  uint32_t previous_state) {
  if (service_ && !result.sessionId.empty()) {
    wired::AndroidWiredStartPreflightRuntime* preflight = service_->AndroidWiredPreflightRuntime();
    SessionRegistry* registry = preflight != nullptr ? preflight->Registry() : nullptr;
    if (registry != nullptr) registry->EndState(result.sessionId, result.state, result.resultCode);
  }
  wired::AndroidWiredFacts facts;
  {
    base::MutexLock lock(mutex_);
    facts = android_wired_facts_.facts;
  }
  const zephcc_error_info_t error =
      ReportErrorInfo(std::nullopt, result.resultCode, 0, route_type_);
  zephcc_event_t event = service_->MakeStateEvent(ZEPHCC_ROUTE_ANDROID_WIRED,
                                                  TextOrNull(result.sessionId),
                                                  TextOrNull(result.secondId), previous_state,
                                                  result.state, &error);
  wired::FillAndroidWiredEventFacts(facts, &event);
  FillAndroidWiredStopFacts(&event, result);
  service_->DeliverEvent(HandleOr(handle), event);
}

zephcc_result_e SessionContext::OnAoaDeviceConnected(zephcc_service_t* handle,
                                                     const zephcc_android_wired_device_t& device) {
  if (!ServiceStarted()) return ZEPHCC_RESULT_NOT_INITIALIZED;
  return Record(OnAndroidWiredDevice(handle, device, false, false));
}

zephcc_result_e SessionContext::OnDriverInstallFinished(zephcc_service_t* handle,
                                                        const zephcc_android_wired_device_t& device,
                                                        bool succeeded) {
  if (!ServiceStarted()) return ZEPHCC_RESULT_NOT_INITIALIZED;
  return Record(OnAndroidWiredDevice(handle, device, true, succeeded));
}

zephcc_result_e SessionContext::OnAndroidWiredDevice(zephcc_service_t* handle,
                                                     const zephcc_android_wired_device_t& device,
                                                     bool driver_install, bool succeeded) {
  if (route_type_ != ZEPHCC_ROUTE_ANDROID_WIRED || !android_wired_runtime_) {
    return ZEPHCC_RESULT_BAD_STATE;
  }
  uint32_t previous_state = 0;
  wired::AndroidWiredDeviceRecord record;
  {
    base::MutexLock lock(mutex_);
    previous_state = state_;
  }
  record = MakeAndroidWiredDeviceRecord(device);
  wired::AndroidWiredStartResult result;
  const zephcc_result_e code =
      driver_install ? android_wired_runtime_->OnDriverInstallFinished(record, succeeded, &result)
                     : android_wired_runtime_->OnAoaDeviceConnected(record, &result);
  const uint32_t state = code != ZEPHCC_RESULT_OK ? kSessionStateFailed : result.state;
  {
    base::MutexLock lock(mutex_);
    if (!result.sessionId.empty()) session_id_ = result.sessionId;
    state_ = state;
  }
  ReportAndroidWiredDeviceResult(handle, code, result, previous_state, state);
  if (code != ZEPHCC_RESULT_OK) StopAndroidWiredRuntime(handle, kReasonFailureCleanup, nullptr);
  return code;
}

void SessionContext::ReportAndroidWiredDeviceResult(zephcc_service_t* handle, zephcc_result_e code,
                                                    const wired::AndroidWiredStartResult& result,
                                                    uint32_t previous_state, uint32_t state) {
  wired::AndroidWiredFacts facts;
  {
    base::MutexLock lock(mutex_);
    facts = android_wired_facts_.facts;
  }
  const zephcc_error_info_t error = ReportErrorInfo(std::nullopt, code, 0, route_type_);
  zephcc_event_t event = service_->MakeStateEvent(ZEPHCC_ROUTE_ANDROID_WIRED,
                                                  TextOrNull(result.sessionId),
                                                  TextOrNull(result.secondId), previous_state,
                                                  state, &error);
  wired::FillAndroidWiredEventFacts(facts, &event);
  service_->DeliverEvent(HandleOr(handle), event);
  if (code != ZEPHCC_RESULT_OK) service_->DeliverEvent(HandleOr(handle), ErrorCopy(event));
}

SessionSnapshot SessionContext::MakeSnapshot(uint32_t reason) const {
  base::MutexLock lock(mutex_);
  return SessionSnapshot{route_type_, session_id_, session_key_, device_id_, device_key_, reason};
}

adb::AndroidAdbStopRequest SessionContext::MakeAndroidAdbStopRequest(uint32_t reason) const {
  base::MutexLock lock(mutex_);
  adb::AndroidAdbStopRequest request;
  request.sessionId = session_id_;
  request.sessionKey = session_key_;
  request.deviceId = device_id_;
  request.deviceKey = device_key_;
  request.deviceText = adb_result_.deviceText.empty() ? device_key_ : adb_result_.deviceText;
  request.secondText = adb_result_.secondText;
  request.adbToolPath = adb_tool_path_;
  request.thirdText = adb_result_.thirdText;
  request.numberA = adb_result_.numberA;
  request.flag = adb_result_.flag;
  request.numberB = adb_result_.numberB;
  request.reason = reason;
  return request;
}

wired::AndroidWiredDeviceRecord SessionContext::MakeAndroidWiredDeviceRecord(
    const zephcc_android_wired_device_t& device) const {
  base::MutexLock lock(mutex_);
  wired::AndroidWiredDeviceRecord record;
  record.sessionDeviceId = device_id_;
  record.textA = TextOrEmpty(device.device_text_a);
  record.textB = TextOrEmpty(device.device_text_b);
  record.textC = TextOrEmpty(device.device_text_c);
  record.usbVendorId = device.usb_vendor_id;
  record.usbProductId = device.usb_product_id;
  record.usbPortText = TextOrEmpty(device.usb_port_text);
  record.flagA = device.device_flag_a != 0;
  record.flagB = device.device_flag_b != 0;
  record.flagC = device.device_flag_c != 0;
  return record;
}

}  // namespace zephcc::core
