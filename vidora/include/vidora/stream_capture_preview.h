#ifndef VIDORA_STREAM_CAPTURE_PREVIEW_H
#define VIDORA_STREAM_CAPTURE_PREVIEW_H

// Still pictures of a video at chosen times, with their average brightness, for hosts
// that show thumbnails. One preview exists at a time in the process; call these functions
// from one thread.
//
//   SCPreviewRecord* record = BeginPreviewContext(url, 0);
//   SetPreviewTargetTimestamp(5000);
//   SemaphoreWait(record->semaphore);   // then read openState, width, height, pixels
//   EndPreviewContext();                // the record is gone after this

#include <stdint.h>

#include "vidora/sc_sync.h"
#include "vidora/vidora_export.h"

#ifdef __cplusplus
extern "C" {
#endif

#pragma pack(push, 4)
typedef struct SCPreviewRecord {
  SCSemaphore* semaphore;  // posted once per outcome
  int32_t openState;       // 1 while opening, then the open result (0 success)
  int32_t width;
  int32_t height;
  uint8_t* pixels;         // RGBA, rows of width * 4 bytes without gaps
  float brightness;        // 0 to 1
  int32_t format;          // 26 (RGBA) once an outcome is ready
} SCPreviewRecord;
#pragma pack(pop)

VIDORA_EXPORT SCPreviewRecord* BeginPreviewContext(const char* url, int32_t flip);
VIDORA_EXPORT int32_t SetPreviewTargetTimestamp(int64_t ms);
VIDORA_EXPORT void EndPreviewContext(void);
VIDORA_EXPORT double calculate_average_brightness(uint8_t* rgba, int32_t width, int32_t height);
VIDORA_EXPORT void ReleasePreviewThread(void);
VIDORA_EXPORT void ReleasePreview(void);

#ifdef __cplusplus
}  // extern "C"
#endif

#endif  // VIDORA_STREAM_CAPTURE_PREVIEW_H
