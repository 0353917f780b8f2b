#ifndef ZEPHCC_ZEPHCC_TESTING_H
#define ZEPHCC_ZEPHCC_TESTING_H

// Test injection: exported C++ functions, used by tests only, that put a runtime of
// the test's own into a service's slot or a session. A null handle or null runtime gives 1;
// otherwise the runtime replaces the slot's runtime, the old one is destroyed, and the result
// is 0. The RTMP variant stops the old runtime before it is replaced.
//
// The runtime interfaces live with their routes (dlna/, rtmp/, airplay/runtime/,
// session/ios_wired/); a test includes those headers to derive its fakes. Replace a runtime
// while no other call on the same service or session runs.

#include <memory>

#include "zephcc/zephcc.h"
#include "zephcc/zephcc_export.h"

namespace zephcc::session::ios_airplay {
class IosAirPlayPublicRuntime;
}
namespace zephcc::session::dlna {
class DlnaPublicRuntime;
}
namespace zephcastlane::rtmp {
class RtmpServiceRuntime;
}
namespace zephcastlane::ios_wired {
class IosWiredPublicRuntime;
}

namespace zephcc::core {

ZEPHCC_EXPORT zephcc_result_e SetIosAirPlayRuntimeForTesting(
    zephcc_service_t* service,
    std::unique_ptr<zephcc::session::ios_airplay::IosAirPlayPublicRuntime> runtime);
ZEPHCC_EXPORT zephcc_result_e SetDlnaRuntimeForTesting(
    zephcc_service_t* service, std::unique_ptr<zephcc::session::dlna::DlnaPublicRuntime> runtime);
ZEPHCC_EXPORT zephcc_result_e SetRtmpRuntimeForTesting(
    zephcc_service_t* service, std::unique_ptr<zephcastlane::rtmp::RtmpServiceRuntime> runtime);
ZEPHCC_EXPORT zephcc_result_e SetIosWiredRuntimeForTesting(
    zephcc_session_t* session,
    std::unique_ptr<zephcastlane::ios_wired::IosWiredPublicRuntime> runtime);

}  // namespace zephcc::core

#endif  // ZEPHCC_ZEPHCC_TESTING_H
