#ifndef VIDORA_CAPTURE_BASESERVICES_H
#define VIDORA_CAPTURE_BASESERVICES_H

// The parts of the library's base that the capture engine uses: logging, threads and
// job pools, semaphores, clocks and file sizes.

#include "base/XPath.h"
#include "base/XThread.h"
#include "base/XTime.h"
#include "base/fs.h"
#include "base/utility_state.h"
#include "vidora/sc_sync.h"
#include "vidora/sc_thread.h"
#include "vidora/sc_utility.h"

namespace vidora::capture {

inline bool CallbackSemEnabled() { return IsCallbackSemEnabled(); }

}  // namespace vidora::capture

#endif  // VIDORA_CAPTURE_BASESERVICES_H
