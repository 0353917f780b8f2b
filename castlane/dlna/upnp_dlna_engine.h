#ifndef CASTLANE_DLNA_UPNP_DLNA_ENGINE_H
#define CASTLANE_DLNA_UPNP_DLNA_ENGINE_H

#include <condition_variable>
#include <deque>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

#include "dlna/dlna_engine.h"
#include "dlna/renderer/service_renderer_runtime.h"

namespace zephcc::session::dlna {

// The engine over the renderer runtime: it turns the runtime's device states and actions into
// the engine callbacks, maps the runtime's codes to 0 or 5, and removes devices in order on a
// worker thread of its own so that the requesting thread returns at once.
class UpnpDlnaEngine final : public IDlnaEngine {
 public:
  explicit UpnpDlnaEngine(std::unique_ptr<zephcastlane::dlna::ProtocolContext> context,
                          zephcastlane::dlna::ServiceRendererRuntime::UuidGenerator generator = {});
  ~UpnpDlnaEngine() override;

  zephcc_result_e Start(const std::string& friendlyName, EngineCallbacks callbacks) override;
  zephcc_result_e Stop() override;
  zephcc_result_e RemoveDevice(const std::string& rendererId) override;
  zephcc_result_e RemoveDeviceAsync(const std::string& rendererId, Completion completion) override;
  zephcc_result_e EnsureDiscoverableDevice() override;
  zephcc_result_e ReleaseDevice(const std::string& rendererId) override;
  zephcc_result_e MarkDeviceClaimed(const std::string& rendererId) override;
  zephcc_result_e UpdateTransportUri(const std::string& rendererId, const std::string& uri,
                                     const std::string& metadata) override;
  zephcc_result_e ResetTransport(const std::string& rendererId) override;
  zephcc_result_e UpdatePlayback(const std::string& rendererId, std::int64_t durationMs,
                                 std::int64_t positionMs, std::int32_t playerState,
                                 const std::string& uri, const std::string& metadata) override;

  zephcastlane::dlna::ServiceRendererRuntime& Runtime() { return runtime_; }

 private:
  struct WorkItem {
    std::string rendererId;
    Completion completion;
  };

  void RunWorker();

  // Written only by Start, before the runtime runs; read by the device callbacks.
  EngineCallbacks callbacks_;
  zephcastlane::dlna::ServiceRendererRuntime runtime_;
  std::mutex mutex_;  // guards the queue and the three flags
  std::condition_variable condition_;
  std::deque<WorkItem> queue_;
  bool busy_ = false;
  bool exiting_ = false;
  bool stopped_ = false;
  std::thread worker_;
};

}  // namespace zephcc::session::dlna

#endif  // CASTLANE_DLNA_UPNP_DLNA_ENGINE_H
