#ifndef VIDORA_CAPTURE_STREAMCAPTUREINTERFACE_H
#define VIDORA_CAPTURE_STREAMCAPTUREINTERFACE_H

// What other parts of the library use of the stream capture interface beyond its exports.

#include <cstdarg>
#include <memory>

#include "capture/CaptureList.h"

namespace vidora::capture {

class StreamCaptureCore;

// Creates a listed capture object that `owner` owns (null, with the engine's log line,
// when the engine is not started). The engine's stop closes it through the owner and
// unlists it instead of freeing it.
StreamCaptureCore* CreateOwnedStreamCapture(std::weak_ptr<CaptureOwner> owner);
// Frees an object made by CreateOwnedStreamCapture, whether or not the engine still runs.
void ReleaseOwnedStreamCapture(StreamCaptureCore* core);

}  // namespace vidora::capture

// An FFmpeg log callback: formats the message (at most 1023 characters) and logs it as
// information. Nothing installs it as FFmpeg's callback; a host may.
void internal_log_callback(void* context, int level, const char* format, va_list arguments);

#endif  // VIDORA_CAPTURE_STREAMCAPTUREINTERFACE_H
