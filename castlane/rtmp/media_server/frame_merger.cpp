#include "rtmp/media_server/frame_merger.h"

namespace zephcastlane::media_server {

void FrameMerger::input(const kit::MediaFrame& frame, const Output& output) {
  if (frame.flags & kit::kFrameConfig) {
    held_.insert(held_.end(), frame.data.begin(), frame.data.end());
    return;
  }
  if (held_.empty()) {
    output(frame.dts, frame.pts, frame.data, (frame.flags & kit::kFrameKey) != 0);
    return;
  }
  std::vector<uint8_t> unit = std::move(held_);
  held_.clear();
  unit.insert(unit.end(), frame.data.begin(), frame.data.end());
  output(frame.dts, frame.pts, unit, (frame.flags & kit::kFrameKey) != 0);
}

}  // namespace zephcastlane::media_server
