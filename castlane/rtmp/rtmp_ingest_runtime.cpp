#include "rtmp/rtmp_ingest_runtime.h"

#include "rtmp/media_server/media_server_lifecycle.h"

namespace zephcastlane::rtmp {

RtmpIngestRuntime::RtmpIngestRuntime() : builtInMediaServer_(true), host_(), sessions_(&host_) {}

RtmpIngestRuntime::RtmpIngestRuntime(const RtmpMediaServerOps& ops)
    : builtInMediaServer_(false), host_(ops), sessions_(&host_) {}

RtmpIngestRuntime::~RtmpIngestRuntime() {
  Stop();
  // A terminate that outlived the host's time limit still runs on its own worker; it is
  // joined here at the latest, so no thread outlives the runtime that started it.
  if (builtInMediaServer_) media_server::CollectPendingTerminate();
}

zephcc_result_e RtmpIngestRuntime::StartAsync(RtmpSessionRuntimeConfig config,
                                              SessionEventCallback sessionEventCallback,
                                              MediaEventCallback mediaEventCallback, LogCallback logCallback) {
  const RtmpHostStatus status = host_.GetStatus();
  if (status.state == kRtmpHostStarting || status.state == kRtmpHostRunning) return ZEPHCC_RESULT_OK;
  // While the host stops, its control thread still delivers the previous start's last
  // events; the session runtime is left alone until that is over.
  if (status.state == kRtmpHostStopping) return ZEPHCC_RESULT_BAD_STATE;
  const zephcc_result_e configured = sessions_.Configure(config, std::move(sessionEventCallback));
  if (configured != ZEPHCC_RESULT_OK) return configured;
  {
    std::lock_guard<std::mutex> lock(mediaCallbackMutex_);
    mediaEventCallback_ = std::move(mediaEventCallback);
  }
  const zephcc_result_e started = host_.StartAsync(
      [this](const RtmpMediaServerEvent& event) { HandleMediaServerEvent(event); }, config.mediaMode == 0,
      std::move(logCallback));
  if (started != ZEPHCC_RESULT_OK) {
    sessions_.Unconfigure();
    std::lock_guard<std::mutex> lock(mediaCallbackMutex_);
    mediaEventCallback_ = nullptr;
  }
  return started;
}

void RtmpIngestRuntime::HandleMediaServerEvent(const RtmpMediaServerEvent& event) {
  const zephcc_result_e handled = sessions_.OnMediaServerEvent(event);
  if (event.kind == kServerStarted && handled != ZEPHCC_RESULT_OK) {
    host_.Stop();
    return;
  }
  MediaEventCallback callback;
  {
    std::lock_guard<std::mutex> lock(mediaCallbackMutex_);
    callback = mediaEventCallback_;
    if (event.kind == kStartFailed || event.kind == kStopped) mediaEventCallback_ = nullptr;
  }
  if (callback) callback(event);
}

zephcc_result_e RtmpIngestRuntime::Stop() {
  host_.Trace(1, "runtime.stop", "begin");
  host_.Trace(0, "runtime.session_pre_stop", "begin");
  zephcc_result_e preStop = sessions_.PreStop();
  host_.Trace(0, "runtime.session_pre_stop", "end", 0, nullptr, "result=" + std::to_string(preStop));
  host_.Trace(1, "runtime.host_stop", "begin");
  const zephcc_result_e stopped = host_.Stop();
  host_.Trace(1, "runtime.host_stop", "end", 0, nullptr, "result=" + std::to_string(stopped));
  if (stopped != ZEPHCC_RESULT_OK) return stopped;
  if (preStop == ZEPHCC_RESULT_BAD_STATE) preStop = ZEPHCC_RESULT_OK;
  host_.Trace(1, "runtime.stop", "end", 0, nullptr, "result=" + std::to_string(preStop));
  return preStop;
}

zephcc_result_e RtmpIngestRuntime::Restart(RtmpSessionRuntimeConfig config,
                                           SessionEventCallback sessionEventCallback,
                                           MediaEventCallback mediaEventCallback, LogCallback logCallback) {
  const zephcc_result_e stopped = Stop();
  if (stopped != ZEPHCC_RESULT_OK) return stopped;
  return StartAsync(config, std::move(sessionEventCallback), std::move(mediaEventCallback), std::move(logCallback));
}

uint32_t RtmpIngestRuntime::CloseSession(const std::string& sessionId, uint64_t sessionGeneration,
                                         RtmpCloseReason reason) {
  return sessions_.CloseSession(sessionId, sessionGeneration, reason);
}

RtmpHostStatus RtmpIngestRuntime::GetHostStatus() { return host_.GetStatus(); }

RtmpSessionRuntimeSnapshot RtmpIngestRuntime::Snapshot() { return sessions_.snapshot(); }

zephcc_result_e RtmpIngestRuntime::DisableStreamAsync(const std::string& key, RtmpMediaServerHost::DoneCallback done) {
  return host_.DisableStreamAsync(key, std::move(done));
}

zephcc_result_e RtmpIngestRuntime::AllowStreamAsync(const std::string& key, RtmpMediaServerHost::DoneCallback done) {
  return host_.AllowStreamAsync(key, std::move(done));
}

}  // namespace zephcastlane::rtmp
