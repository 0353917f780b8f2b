#ifndef VIDORA_CAPTURE_CAPTUREENGINE_H
#define VIDORA_CAPTURE_CAPTUREENGINE_H

// Process-wide state of the stream capture engine: initialised flag, global lock,
// shared job pool, hardware-device lock and the pixel-format filter list.

#include <mutex>
#include <vector>

#include "capture/BaseServices.h"
#include "vidora/stream_capture_engine.h"

namespace vidora::capture {

// Logged as critical by every guarded function before the engine has started.
inline constexpr const char kNotInitialisedMessage[] =
    "Please use the InitializeDozeduRuruduzEdi function to initialize before calling %s";

// Media types as FFmpeg numbers them; every per-type array has these five entries.
inline constexpr int kMediaTypeCount = 5;

// Creates the job pool and marks the engine initialised (engine start).
void CaptureEngineStart();
// Destroys the job pool and clears the initialised flag (engine stop).
void CaptureEngineStop();
bool CaptureEngineIsInitialised();
std::recursive_mutex& CaptureEngineGlobalLock();

// Whether the pixel format is in the filter list.
bool IsPixelFormatFiltered(int format);
std::vector<int> PixelFormatFilterList();

}  // namespace vidora::capture

int PushToGlobalThreadPoolCore(SCJob* job);
int PushToGlobalThreadPoolCoreInternal(SCJob* job);
void lockHWBuffer();
void unlockHWBuffer();

#endif  // VIDORA_CAPTURE_CAPTUREENGINE_H
