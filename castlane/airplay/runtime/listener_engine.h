// The listener runtime's view of the AirPlay protocol core: start, stop and close one
// sender, with the core's callbacks delivered as ListenerEngineCallbacks.
#ifndef CASTLANE_AIRPLAY_RUNTIME_LISTENER_ENGINE_H
#define CASTLANE_AIRPLAY_RUNTIME_LISTENER_ENGINE_H

#include <memory>
#include <string>

#include "airplay/runtime/listener_records.h"
#include "zephcc/zephcc.h"

namespace zephcastlane::ios_airplay {

class ListenerEngine {
 public:
  virtual ~ListenerEngine() = default;
  // 0 when the core runs (also when it already ran), 5 when it could not start.
  virtual zephcc_result_e Start(const ListenerConfig& config,
                                const ListenerEngineCallbacks& callbacks) = 0;
  // Ends every connection and the core's threads before it returns.
  virtual void Stop() = 0;
  virtual void DisconnectClient(const std::string& deviceId) = 0;
};

std::unique_ptr<ListenerEngine> CreateAirPlayListenerEngine();

}  // namespace zephcastlane::ios_airplay

#endif  // CASTLANE_AIRPLAY_RUNTIME_LISTENER_ENGINE_H
