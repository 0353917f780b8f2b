#include "av/av_media_graphics_result.h"

#include <algorithm>

int rendererQueueGlobalPriorityFromGraphicsSchedule(int level) {
  return std::clamp(level, 0, 3) + 1;
}
