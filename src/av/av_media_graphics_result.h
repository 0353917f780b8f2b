#ifndef ZEPH_AV_AV_MEDIA_GRAPHICS_RESULT_H
#define ZEPH_AV_AV_MEDIA_GRAPHICS_RESULT_H

#include "av/av_media_error.h"

// Results of the drawing layer: 0 success, 1 a begin-draw that skipped its target, -5 device
// lost, -6 out of device memory, anything else a failure.
inline constexpr int kGraphicsResultSkipped = 1;
inline constexpr int kGraphicsResultDeviceLost = -5;
inline constexpr int kGraphicsResultOutOfDeviceMemory = -6;

inline bool AVMediaIsGraphicsDeviceLostResult(int result) {
  return result == kGraphicsResultDeviceLost;
}
inline bool AVMediaIsGraphicsOutOfDeviceMemoryResult(int result) {
  return result == kGraphicsResultOutOfDeviceMemory;
}
// 0 for success, 127 for out of device memory, else the caller's code.
inline AVMediaError AVMediaErrorFromGraphicsResult(int result, AVMediaError fallback) {
  if (result == 0) return kAVMediaErrorNone;
  if (AVMediaIsGraphicsOutOfDeviceMemoryResult(result)) return kAVMediaErrorOutOfDeviceMemory;
  return fallback;
}

// The render queue priority (1..4) of a graphics scheduling level, clamped to 0..3.
int rendererQueueGlobalPriorityFromGraphicsSchedule(int level);

#endif  // ZEPH_AV_AV_MEDIA_GRAPHICS_RESULT_H
