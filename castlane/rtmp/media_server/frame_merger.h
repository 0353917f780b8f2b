#ifndef CASTLANE_RTMP_MEDIA_SERVER_FRAME_MERGER_H
#define CASTLANE_RTMP_MEDIA_SERVER_FRAME_MERGER_H

#include <cstdint>
#include <functional>
#include <vector>

#include "rtmp/kit/media_frame.h"

namespace zephcastlane::media_server {

// Collects the frames of one H.264/H.265 access unit: parameter sets (configuration frames)
// are held and put ahead of the next picture, so each output is one whole access unit.
class FrameMerger {
 public:
  using Output = std::function<void(uint64_t dts, uint64_t pts, const std::vector<uint8_t>& accessUnit,
                                    bool haveKeyFrame)>;
  void input(const kit::MediaFrame& frame, const Output& output);

 private:
  std::vector<uint8_t> held_;
};

}  // namespace zephcastlane::media_server

#endif  // CASTLANE_RTMP_MEDIA_SERVER_FRAME_MERGER_H
