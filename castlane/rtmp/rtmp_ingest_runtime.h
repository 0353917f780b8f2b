#ifndef CASTLANE_RTMP_RTMP_INGEST_RUNTIME_H
#define CASTLANE_RTMP_RTMP_INGEST_RUNTIME_H

#include <mutex>

#include "rtmp/rtmp_media_server_host.h"
#include "rtmp/rtmp_service_runtime.h"
#include "rtmp/rtmp_session_runtime.h"

namespace zephcastlane::rtmp {

// The RTMP ingest service: one media-server host and the session bookkeeping, the host's
// events wired into the sessions, and start, stop, restart, close and two read-only views.
class RtmpIngestRuntime final : public RtmpServiceRuntime {
 public:
  // With the library's own MediaServer_ functions.
  RtmpIngestRuntime();
  explicit RtmpIngestRuntime(const RtmpMediaServerOps& ops);
  ~RtmpIngestRuntime() override;

  zephcc_result_e StartAsync(RtmpSessionRuntimeConfig config, SessionEventCallback sessionEventCallback,
                             MediaEventCallback mediaEventCallback, LogCallback logCallback) override;
  zephcc_result_e Stop() override;
  zephcc_result_e Restart(RtmpSessionRuntimeConfig config, SessionEventCallback sessionEventCallback,
                          MediaEventCallback mediaEventCallback, LogCallback logCallback) override;
  uint32_t CloseSession(const std::string& sessionId, uint64_t sessionGeneration, RtmpCloseReason reason) override;
  RtmpHostStatus GetHostStatus() override;
  RtmpSessionRuntimeSnapshot Snapshot() override;

  zephcc_result_e DisableStreamAsync(const std::string& key, RtmpMediaServerHost::DoneCallback done);
  zephcc_result_e AllowStreamAsync(const std::string& key, RtmpMediaServerHost::DoneCallback done);

 private:
  void HandleMediaServerEvent(const RtmpMediaServerEvent& event);

  const bool builtInMediaServer_;
  RtmpMediaServerHost host_;
  RtmpSessionRuntime sessions_;
  std::mutex mediaCallbackMutex_;
  MediaEventCallback mediaEventCallback_;
};

}  // namespace zephcastlane::rtmp

#endif  // CASTLANE_RTMP_RTMP_INGEST_RUNTIME_H
