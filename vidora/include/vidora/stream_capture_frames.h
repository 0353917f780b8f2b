#ifndef VIDORA_STREAM_CAPTURE_FRAMES_H
#define VIDORA_STREAM_CAPTURE_FRAMES_H

// Frame records outside the engine's queues: making, copying and releasing SCFrame
// records, converting them to another pixel format, and saving them as PNG, JPEG or BMP.
//
// Storage kinds of the records made here (SCFrame.storageKind): 0 the record owns an image
// buffer for its planes; 1 the record owns an FFmpeg frame (SCFrame.frame) that holds them.

#include <stdint.h>

#include "vidora/stream_capture_engine.h"
#include "vidora/vidora_export.h"

#ifdef __cplusplus
extern "C" {
#endif

enum { SC_STORAGE_IMAGE_BUFFER = 0, SC_STORAGE_FFMPEG_FRAME = 1 };

// Results of SaveSCFrameToLocal.
enum {
  SC_SAVE_OK = 0,               // saved, or queued when asynchronous
  SC_SAVE_UNKNOWN_TYPE = -1,    // the path does not end in ".png", ".jpg" or ".bmp"
  SC_SAVE_WRITE_FAILED = -2,    // the file cannot be written
  SC_SAVE_NOT_POSSIBLE = -3     // the frame cannot be copied or converted, or an
                                // asynchronous save finds the engine stopped; nothing saved
};

typedef struct SCFrameConverter SCFrameConverter;

// Kind 0: a record of the source's size and format with its own planes (alignment below 1:
// the CPU's largest). Kind 1: a record with a new empty FFmpeg frame; the source is not read.
VIDORA_EXPORT SCFrame* CreateSCFrame(const SCFrame* source, int32_t alignment, int32_t kind);
VIDORA_EXPORT void ReleaseSCFrame(SCFrame* frame);
// Kind 0: copies the picture (the planes are made anew when the geometry changes). Kind 1:
// takes over the source's FFmpeg frame, which is left empty; a null source empties it.
VIDORA_EXPORT SCFrame* ImageCopy(SCFrame* destination, SCFrame* source);
// A new record in system memory with a copy of the picture, or null.
VIDORA_EXPORT SCFrame* HWImageToSWImage(const SCFrame* source);

// The record ConvertFrame returns stays valid until the next conversion with the same
// converter or its release; one converter serves one thread at a time.
VIDORA_EXPORT SCFrameConverter* CreateFrameConvert(int32_t alignment);
VIDORA_EXPORT SCFrame* ConvertFrame(SCFrameConverter* converter, const SCFrame* frame,
                                    int32_t format);
VIDORA_EXPORT void ReleaseFrameConvert(SCFrameConverter* converter);

// Saves the picture; the caller may release its record as soon as the call returns.
// Asynchronous saves run on the engine's job pool and report nothing more.
VIDORA_EXPORT int32_t SaveSCFrameToLocal(const SCFrame* frame, int32_t asynchronous,
                                         const char* path);
// Copies `rows` rows of `rowBytes` bytes, the source advancing by `sourceStride`, into
// packed rows at destination; returns destination.
VIDORA_EXPORT uint8_t* MemoryAlignment(const uint8_t* source, int32_t rowBytes, int32_t rows,
                                       int32_t sourceStride, uint8_t* destination);

#ifdef __cplusplus
}  // extern "C"
#endif

#endif  // VIDORA_STREAM_CAPTURE_FRAMES_H
