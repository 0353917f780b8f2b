#ifndef VIDORA_STREAM_CAPTURE_H
#define VIDORA_STREAM_CAPTURE_H

// The stream capture engine's exported interface: engine start and stop, capture objects
// and the functions that drive them, and the shorter StreamCapture_ family.
//
// A capture object is an opaque pointer from CreateStreamCapture or StreamCapture_Create.
// The guarded functions take the engine's global lock; before the engine is started they
// log and return their fallback value (null, -1 or nothing). The unguarded ones (options,
// grabs, frame moves, pushed bytes, subtitles, queue counts) take no global lock: the host
// must not release or close a capture object while it grabs from it on another thread.

#include <stdint.h>

#include "vidora/stream_capture_engine.h"
#include "vidora/vidora_export.h"

struct AVFrame;

#ifdef __cplusplus
extern "C" {
#endif

#pragma pack(push, 4)
// Input of StreamCapture_AsyncOpen.
typedef struct StreamCaptureOpenParams {
  uint32_t hardwareDecode;
  uint32_t softwareOutput;  // used only when a native device is given
  void* nativeDevice;       // native graphics device, may be null
} StreamCaptureOpenParams;
#pragma pack(pop)

// Engine start, stop and version (no guard). Starting twice starts once; stopping releases
// every capture object the hosts still hold.
VIDORA_EXPORT void InitializeDozeduRuruduzEdi(void);
VIDORA_EXPORT void TerminateDozeduRuruduzEdi(void);
VIDORA_EXPORT const char* DozeduRuruduzEdiVersion(void);

// Guarded functions.
VIDORA_EXPORT void* CreateStreamCapture(void);
VIDORA_EXPORT void ReleaseStreamCapture(void* capture);
VIDORA_EXPORT void SetHardwareDeviceContextCreateCallback(void* capture, int32_t deviceType,
                                                          SCHWDeviceCreateCallback callback,
                                                          void* user);
VIDORA_EXPORT void SetAVPacketCallback(void* capture, SCPacketCallback callback, void* user);
VIDORA_EXPORT void SetInterruptCallback(void* capture, SCInterruptCallback callback, void* user);
VIDORA_EXPORT void AsyncOpenStreamCapture(void* capture, const char* url,
                                          const SCConfiguration* configuration,
                                          SCOpenCallback callback, void* user);
VIDORA_EXPORT int32_t OpenStreamCapture(void* capture, const char* url,
                                        const SCConfiguration* configuration,
                                        SCOpenCallback callback, void* user);
VIDORA_EXPORT SCOpenSemRecord* GetStreamCaptureOpenSem(void* capture);
VIDORA_EXPORT SCInterruptSemRecord* GetStreamCaptureInterruptSem(void* capture);
VIDORA_EXPORT void CloseStreamCapture(void* capture);
VIDORA_EXPORT void SetCaptureLoop(void* capture, int32_t loop);
VIDORA_EXPORT void SeekFastPercent(void* capture, double fraction);
VIDORA_EXPORT void SeekFastMs(void* capture, int32_t ms);
VIDORA_EXPORT void SeekMs(void* capture, int32_t ms);
VIDORA_EXPORT void SetStreamIndex(void* capture, int32_t mediaType, int32_t index);
// Writes the number of streams of the type to count; returns the playing one's position
// among them, -1 when there are none.
VIDORA_EXPORT int32_t GetStreamIndex(void* capture, int32_t mediaType, int32_t* count);
VIDORA_EXPORT SCMediaInfo* GetMediaInfo(void* capture);

// Unguarded functions. Grabs answer 1 with a frame, 0 without, -1 without a session.
VIDORA_EXPORT void SetOpenOptions(void* capture, const char* options);
VIDORA_EXPORT int32_t TryGrabFrame(void* capture, int32_t mediaType, SCFrame** frame);
VIDORA_EXPORT int32_t TryGrabLastFrame(void* capture, int32_t mediaType, SCFrame** frame);
VIDORA_EXPORT int32_t TryGrabNextFrame(void* capture, int32_t mediaType, SCFrame** frame);
VIDORA_EXPORT void FrameMoveToLast(void* capture, int32_t mediaType);
VIDORA_EXPORT int32_t PushRawDataToCapture(void* capture, uint8_t* data, int32_t length);
VIDORA_EXPORT SubtitleImage* GetSubtitle(void* capture, SCFrame* frame);
VIDORA_EXPORT int32_t GetPFCount(void* capture, int32_t mediaType, int32_t* packets,
                                 int32_t* frames);
// Not supported: always -1.
VIDORA_EXPORT int32_t SetExternTextureProcessCallback(void);

// The StreamCapture_ family.
VIDORA_EXPORT void* StreamCapture_Create(void);
VIDORA_EXPORT void StreamCapture_SetD3D11HWDeviceCtxCreate(void* capture,
                                                           SCHWDeviceCreateCallback callback,
                                                           void* user);
VIDORA_EXPORT void StreamCapture_AsyncOpen(void* capture, const char* url,
                                           const StreamCaptureOpenParams* params,
                                           SCOpenCallback callback, const char* options,
                                           void* user);
VIDORA_EXPORT void StreamCapture_Close(void* capture);
VIDORA_EXPORT void StreamCapture_Release(void* capture);
VIDORA_EXPORT void StreamCapture_SeekFastMs(void* capture, int32_t ms);
VIDORA_EXPORT void StreamCapture_SeekMs(void* capture, int32_t ms);
// Hand out the grabbed record's FFmpeg frame and its time in milliseconds; without a frame,
// or for an end marker, the frame pointer is null and the time is left as it was. Return
// the grab result.
VIDORA_EXPORT int32_t StreamCapture_TryGrabFrame(void* capture, int32_t mediaType,
                                                 struct AVFrame** frame, int64_t* ms);
VIDORA_EXPORT int32_t StreamCapture_TryGrabLastFrame(void* capture, int32_t mediaType,
                                                     struct AVFrame** frame, int64_t* ms);
VIDORA_EXPORT int32_t StreamCapture_TryGrabNextFrame(void* capture, int32_t mediaType,
                                                     struct AVFrame** frame, int64_t* ms);
VIDORA_EXPORT void StreamCapture_FrameMoveToLast(void* capture, int32_t mediaType);

#ifdef __cplusplus
}  // extern "C"
#endif

#endif  // VIDORA_STREAM_CAPTURE_H
