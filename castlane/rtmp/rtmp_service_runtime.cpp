#include "rtmp/rtmp_service_runtime.h"

#include <mutex>
#include <utility>

namespace zephcastlane::rtmp {
namespace {

// The runtime of a build without the RTMP ingest: every start answers 3 (unsupported) and leaves
// the host in its Unsupported resting state; stopping what never ran succeeds.
class UnsupportedRtmpServiceRuntime final : public RtmpServiceRuntime {
 public:
  zephcc_result_e StartAsync(RtmpSessionRuntimeConfig, SessionEventCallback, MediaEventCallback,
                             LogCallback) override {
    std::lock_guard<std::mutex> lock(mutex_);
    status_.state = kRtmpHostUnsupported;
    status_.lastResult = ZEPHCC_RESULT_UNSUPPORTED;
    return ZEPHCC_RESULT_UNSUPPORTED;
  }
  zephcc_result_e Stop() override { return ZEPHCC_RESULT_OK; }
  zephcc_result_e Restart(RtmpSessionRuntimeConfig config, SessionEventCallback sessionEvents,
                          MediaEventCallback mediaEvents, LogCallback log) override {
    const zephcc_result_e stopped = Stop();
    if (stopped != ZEPHCC_RESULT_OK) return stopped;
    return StartAsync(config, std::move(sessionEvents), std::move(mediaEvents), std::move(log));
  }
  uint32_t CloseSession(const std::string&, uint64_t, RtmpCloseReason) override {
    return 2;  // the runtime is not serving
  }
  RtmpHostStatus GetHostStatus() override {
    std::lock_guard<std::mutex> lock(mutex_);
    return status_;
  }
  RtmpSessionRuntimeSnapshot Snapshot() override { return RtmpSessionRuntimeSnapshot{}; }

 private:
  std::mutex mutex_;
  RtmpHostStatus status_;
};

}  // namespace

std::unique_ptr<RtmpServiceRuntime> CreateRtmpServiceRuntime() {
  return std::make_unique<UnsupportedRtmpServiceRuntime>();
}

}  // namespace zephcastlane::rtmp
