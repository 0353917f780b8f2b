#ifndef CASTLANE_RTMP_KIT_MEDIA_TRACK_H
#define CASTLANE_RTMP_KIT_MEDIA_TRACK_H

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "rtmp/kit/media_frame.h"

namespace zephcastlane::kit {

// One audio or video track of a media source. Delegates receive every frame on the thread
// that feeds the track; a delegate added after the track's configuration frames passed is
// handed those first, so it can decode from its first picture.
class MediaTrack {
 public:
  using FrameHandler = std::function<void(const MediaFrame& frame)>;
  using Ptr = std::shared_ptr<MediaTrack>;

  MediaTrack(bool video, int codec);
  bool isVideo() const { return video_; }
  int codecId() const { return codec_; }
  const std::string& codecName() const { return codecName_; }

  // Returns the delegate's id. `onRelease` runs once the delegate is gone and no frame is
  // being handed to it any more (on whichever thread lets go of it last).
  uint64_t addDelegate(FrameHandler handler, std::function<void()> onRelease);
  void delDelegate(uint64_t id);
  void inputFrame(const MediaFrame& frame);

 private:
  struct Delegate {
    uint64_t id;
    FrameHandler handler;
    std::function<void()> onRelease;
    std::atomic<bool> primed{false};
    ~Delegate() {
      if (onRelease) onRelease();
    }
  };

  const bool video_;
  const int codec_;
  const std::string codecName_;
  std::mutex mutex_;
  uint64_t lastId_ = 0;
  std::vector<std::shared_ptr<Delegate>> delegates_;
  std::vector<MediaFrame> configFrames_;  // feeding thread only
  bool configOpen_ = false;               // feeding thread only
};

}  // namespace zephcastlane::kit

#endif  // CASTLANE_RTMP_KIT_MEDIA_TRACK_H
