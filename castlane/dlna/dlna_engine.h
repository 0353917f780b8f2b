#ifndef CASTLANE_DLNA_DLNA_ENGINE_H
#define CASTLANE_DLNA_DLNA_ENGINE_H

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "zephcc/zephcc.h"

namespace zephcc::session::dlna {

// One control action a renderer device received, in the engine's own terms.
struct ControllerAction {
  std::uint32_t type = 0;
  std::string uri;
  std::string metadata;
  std::string target;
  std::string channel;
  std::string value;
};

struct EngineCallbacks {
  std::function<void(const std::string& rendererId)> onDeviceAnnounced;
  std::function<bool(const std::string& rendererId, const ControllerAction& action)> onControllerAction;
};

// The renderer as the DLNA runtime drives it. Results are zephcc_result_e values: 0, or 5 for
// any renderer failure (1 and 6 for RemoveDeviceAsync's own refusals).
class IDlnaEngine {
 public:
  using Completion = std::function<void(zephcc_result_e result)>;

  virtual ~IDlnaEngine() = default;
  virtual zephcc_result_e Start(const std::string& friendlyName, EngineCallbacks callbacks) = 0;
  virtual zephcc_result_e Stop() = 0;
  virtual zephcc_result_e RemoveDevice(const std::string& rendererId) = 0;
  // The completion runs exactly once when the call returns 0: on the worker thread after the
  // removal, or on the thread calling Stop with the stop's result.
  virtual zephcc_result_e RemoveDeviceAsync(const std::string& rendererId, Completion completion) = 0;
  virtual zephcc_result_e EnsureDiscoverableDevice() = 0;
  virtual zephcc_result_e ReleaseDevice(const std::string& rendererId) = 0;
  virtual zephcc_result_e MarkDeviceClaimed(const std::string& rendererId) = 0;
  virtual zephcc_result_e UpdateTransportUri(const std::string& rendererId, const std::string& uri,
                                             const std::string& metadata) = 0;
  virtual zephcc_result_e ResetTransport(const std::string& rendererId) = 0;
  virtual zephcc_result_e UpdatePlayback(const std::string& rendererId, std::int64_t durationMs,
                                         std::int64_t positionMs, std::int32_t playerState,
                                         const std::string& uri, const std::string& metadata) = 0;
};

// The engine over the library's own UPnP device host.
std::unique_ptr<IDlnaEngine> MakeDlnaEngine();

}  // namespace zephcc::session::dlna

#endif  // CASTLANE_DLNA_DLNA_ENGINE_H
