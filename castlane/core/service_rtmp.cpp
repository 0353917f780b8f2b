// The RTMP route operations of a service, its log sink and its event
// sink.

#include <algorithm>
#include <cstring>
#include <iterator>
#include <utility>

#include "core/library_frame.h"
#include "core/records/event_record.h"
#include "core/records/results.h"
#include "core/rtmp_event_translation.h"
#include "core/service_context.h"

namespace zephcc::core {
namespace {

constexpr uint32_t kRtmpDomain = ZEPHCC_ROUTE_RTMP;
constexpr const char* kNotStarted = "RTMP core service is not started";
constexpr const char* kUnsupported = "RTMP receive is unsupported on this platform";

}  // namespace

void ServiceContext::SetRtmpError(uint32_t code, uint32_t stage, uint32_t category,
                                  uint8_t retryable, uint8_t terminal, const char* text) {
  const char* message = text != nullptr ? text : "RTMP internal failure";
  zephcc_error_info_t error{};
  error.size = kErrorInfoSize;
  error.code = code;
  error.domain = kRtmpDomain;
  error.stage = stage;
  error.category = category;
  error.retryable = retryable;
  error.terminal = terminal;
  error.message = message;
  error.detail = message;
  base::MutexLock lock(mutex_);
  SetLastErrorLocked(code, error);
}

ServiceContext::RtmpLogSink ServiceContext::MakeRtmpLogCallback(
    const zephcc_rtmp_service_config_t& config) {
  if (config.log == nullptr) return RtmpLogSink();
  const zephcc_log_fn log = config.log;
  void* const user_data = config.log_user_data;
  return [log, user_data](zephcc_log_level_e level, const std::string& text) {
    log(level, text.c_str(), user_data);
  };
}

ServiceContext::RtmpEventSink ServiceContext::ConfigureRtmpRuntime() {
  ServiceContext* service = this;
  zephcc_service_t* handle = Handle();
  return [service, handle](const zephcastlane::rtmp::RtmpSessionRuntimeEvent& runtime_event) {
    LibraryFrame frame;
    RtmpRuntimeView view;
    zephcastlane::rtmp::RtmpServiceRuntime* runtime = service->rtmp_.get();
    if (runtime != nullptr) view.status = runtime->GetHostStatus();
    if (runtime != nullptr && RtmpEventNeedsSnapshot(runtime_event)) {
      const zephcastlane::rtmp::RtmpSessionRuntimeSnapshot snapshot = runtime->Snapshot();
      for (const auto& entry : snapshot.sessions) {
        if (entry.sessionId == runtime_event.sessionId &&
            entry.sessionGeneration == runtime_event.sessionGeneration) {
          view.session_flag = entry.closing;
          break;
        }
      }
    }
    RtmpEventFailure failure;
    zephcc_event_t event = TranslateRtmpEvent(runtime_event, view, &failure);
    if (failure.present) {
      service->SetRtmpError(failure.code, failure.stage, failure.category, failure.retryable,
                            failure.terminal, failure.text);
    }
    event.timestamp_ms = SteadyNowMs();
    service->StampAndDispatch(handle, event, false);
  };
}

zephcc_result_e ServiceContext::StartOrRestartRtmp(const zephcc_rtmp_service_config_t& config,
                                                   bool restart) {
  if (!IsInitialized()) {
    if (restart) return SetLastResult(ZEPHCC_RESULT_NOT_INITIALIZED);
    SetRtmpError(ZEPHCC_RESULT_NOT_INITIALIZED, 1, 1, 0, 0, kNotStarted);
    return ZEPHCC_RESULT_NOT_INITIALIZED;
  }
  if (!rtmp_) {
    if (restart) return SetLastResult(ZEPHCC_RESULT_NOT_INITIALIZED);
    SetRtmpError(ZEPHCC_RESULT_NOT_INITIALIZED, 1, 6, 0, 0, "RTMP runtime is not available");
    return ZEPHCC_RESULT_NOT_INITIALIZED;
  }
  zephcastlane::rtmp::RtmpSessionRuntimeConfig runtime_config;
  runtime_config.maxSessions = config.max_sessions;
  runtime_config.closeTimeoutMs = static_cast<int64_t>(config.close_timeout_ms);
  runtime_config.mediaMode = config.mode;
  RtmpEventSink events = ConfigureRtmpRuntime();
  RtmpLogSink log = MakeRtmpLogCallback(config);
  const zephcc_result_e result =
      restart ? rtmp_->Restart(runtime_config, std::move(events), {}, std::move(log))
              : rtmp_->StartAsync(runtime_config, std::move(events), {}, std::move(log));
  if (result == ZEPHCC_RESULT_OK) return SetLastResult(ZEPHCC_RESULT_OK);
  if (result == ZEPHCC_RESULT_UNSUPPORTED) {
    SetRtmpError(result, 2, restart ? 6 : 2, 0, 0, kUnsupported);
  } else {
    SetRtmpError(result, 1, 6, 1, 0,
                 restart ? "RTMP service restart request failed" : "RTMP service start request failed");
  }
  return result;
}

zephcc_result_e ServiceContext::StartRtmp(const zephcc_rtmp_service_config_t& config) {
  return StartOrRestartRtmp(config, false);
}

zephcc_result_e ServiceContext::RestartRtmp(const zephcc_rtmp_service_config_t& config) {
  return StartOrRestartRtmp(config, true);
}

zephcc_result_e ServiceContext::StopRtmp() {
  if (!rtmp_) return SetLastResult(ZEPHCC_RESULT_NOT_INITIALIZED);
  const zephcc_result_e result = rtmp_->Stop();
  if (result == ZEPHCC_RESULT_OK) return SetLastResult(ZEPHCC_RESULT_OK);
  SetRtmpError(result, 7, 2, 1, 0, "RTMP service cleanup failed");
  return result;
}

zephcc_result_e ServiceContext::CloseRtmpSession(const zephcc_rtmp_close_session_request_t& request) {
  if (!IsInitialized()) {
    SetRtmpError(ZEPHCC_RESULT_NOT_INITIALIZED, 5, 1, 0, 0, kNotStarted);
    return ZEPHCC_RESULT_NOT_INITIALIZED;
  }
  if (request.stream_key == nullptr || request.stream_key[0] == '\0' || request.generation == 0 ||
      request.reason < 1 || request.reason > 3) {
    SetRtmpError(ZEPHCC_RESULT_INVALID_ARGUMENT, 5, 1, 0, 0, "RTMP close request is invalid");
    return ZEPHCC_RESULT_INVALID_ARGUMENT;
  }
  if (!rtmp_ || rtmp_->GetHostStatus().state != zephcastlane::rtmp::kRtmpHostRunning) {
    SetRtmpError(ZEPHCC_RESULT_BAD_STATE, 5, 6, 0, 0, "RTMP runtime is not ready for session close");
    return ZEPHCC_RESULT_BAD_STATE;
  }
  const std::string stream_key(request.stream_key);
  switch (rtmp_->CloseSession(stream_key, request.generation, request.reason - 1)) {
    case 0: return SetLastResult(ZEPHCC_RESULT_OK);
    case 1:
      SetRtmpError(ZEPHCC_RESULT_NOT_FOUND, 5, 4, 0, 0, "RTMP session was not found");
      return ZEPHCC_RESULT_NOT_FOUND;
    case 2:
      SetRtmpError(ZEPHCC_RESULT_BAD_STATE, 5, 4, 0, 0, "RTMP session generation is stale");
      return ZEPHCC_RESULT_BAD_STATE;
    default:
      SetRtmpError(ZEPHCC_RESULT_INTERNAL_ERROR, 5, 6, 0, 0, "RTMP close result is unknown");
      return ZEPHCC_RESULT_INTERNAL_ERROR;
  }
}

zephcc_result_e ServiceContext::GetRtmpCapabilities(zephcc_rtmp_platform_capabilities_t* record) {
  if (record == nullptr) return ZEPHCC_RESULT_INVALID_ARGUMENT;
  // Only the caller's size is written (at least 14 here, the six feature bytes); no runtime is
  // asked.
  const uint32_t size = std::min<uint32_t>(record->size, sizeof(zephcc_rtmp_platform_capabilities_t));
  zephcc_rtmp_platform_capabilities_t capabilities{};
  capabilities.size = size;
  capabilities.platform = 3;
  std::fill(std::begin(capabilities.features), std::end(capabilities.features), 1);
  std::memcpy(record, &capabilities, size);
  return ZEPHCC_RESULT_OK;
}

}  // namespace zephcc::core
