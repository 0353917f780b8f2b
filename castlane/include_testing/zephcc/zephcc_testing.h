#ifndef ZEPHCC_ZEPHCC_TESTING_H
#define ZEPHCC_ZEPHCC_TESTING_H

#include "zephcc/zephcc.h"
#include "zephcc/zephcc_export.h"

#ifdef __cplusplus
extern "C" {
#endif

/* FairPlay for tests and outside tools. The receiver ships without a FairPlay
   implementation: /fp-setup is answered without a body and a SETUP that carries a stream
   key is refused, so no media flows. A host (in any language) may install its own through
   this record of plain functions; both return 0 on success.
   - setup: one /fp-setup body in (16 or 164 bytes); writes the reply (142 or 32 bytes) into
     `reply`, which holds `reply_capacity` bytes, and its length into `*reply_length`.
   - decrypt_key: the 72-byte encrypted stream key in, the 16-byte AES key out.
   `size` is sizeof(zephcc_fairplay_hooks_t). The functions may be called from the
   receiver's network thread at any time while an AirPlay receiver started after the call
   runs, so `user_data` must stay valid until that receiver has stopped. */
typedef struct zephcc_fairplay_hooks_t {
  uint32_t size;
  void* user_data;
  int32_t (*setup)(void* user_data, const uint8_t* request, size_t request_length,
                   uint8_t* reply, size_t reply_capacity, size_t* reply_length);
  int32_t (*decrypt_key)(void* user_data, const uint8_t* encrypted_key, uint8_t* key);
} zephcc_fairplay_hooks_t;

/* Installs the FairPlay implementation that AirPlay receivers started after this call
   use; NULL restores "unavailable". 0 on success, 1 for a record that is too small or
   lacks a function. The program never calls it. */
ZEPHCC_EXPORT zephcc_result_e zephcc_testing_set_fairplay(const zephcc_fairplay_hooks_t* hooks);

#ifdef __cplusplus
}  // extern "C"
#endif

#ifdef __cplusplus

// Test injection: exported C++ functions, used by tests only, that put a runtime of
// the test's own into a service's slot or a session. A null handle or null runtime gives 1;
// otherwise the runtime replaces the slot's runtime, the old one is destroyed, and the result
// is 0. The RTMP variant stops the old runtime before it is replaced.
//
// The runtime interfaces live with their routes (dlna/, rtmp/, airplay/runtime/,
// session/ios_wired/); a test includes those headers to derive its fakes. Replace a runtime
// while no other call on the same service or session runs.

#include <memory>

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

#endif  // __cplusplus

#endif  // ZEPHCC_ZEPHCC_TESTING_H
