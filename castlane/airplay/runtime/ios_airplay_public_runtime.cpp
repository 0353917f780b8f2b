#include "airplay/runtime/ios_airplay_public_runtime.h"

#include "airplay/runtime/ios_airplay_receive_runtime.h"
#include "airplay/runtime/listener_engine.h"
#include "airplay/runtime/listener_runtime.h"

namespace zephcc::session::ios_airplay {

std::unique_ptr<IosAirPlayPublicRuntime> IosAirPlayPublicRuntime::Create() {
  return std::make_unique<IosAirPlayReceiveRuntime>(
      std::make_unique<zephcastlane::ios_airplay::ListenerRuntime>(
          zephcastlane::ios_airplay::CreateAirPlayListenerEngine()));
}

}  // namespace zephcc::session::ios_airplay
