#include "dlna/dlna_public_runtime.h"

#include "dlna/async_one_shot_timer.h"
#include "dlna/dlna_runtime.h"

namespace zephcc::session::dlna {

std::unique_ptr<DlnaPublicRuntime> DlnaPublicRuntime::Create() {
  return std::make_unique<DlnaRuntime>(MakeDlnaEngine(), [] {
    return std::make_unique<zephcastlane::dlna::AsyncOneShotTimer>();
  });
}

}  // namespace zephcc::session::dlna
