#include "rtmp/kit/media_track.h"

#include <algorithm>

namespace zephcastlane::kit {

MediaTrack::MediaTrack(bool video, int codec) : video_(video), codec_(codec), codecName_(KitCodecName(codec)) {}

uint64_t MediaTrack::addDelegate(FrameHandler handler, std::function<void()> onRelease) {
  auto delegate = std::make_shared<Delegate>();
  delegate->handler = std::move(handler);
  delegate->onRelease = std::move(onRelease);
  std::lock_guard<std::mutex> lock(mutex_);
  delegate->id = ++lastId_;
  delegates_.push_back(delegate);
  return delegate->id;
}

void MediaTrack::delDelegate(uint64_t id) {
  std::shared_ptr<Delegate> removed;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    auto found = std::find_if(delegates_.begin(), delegates_.end(),
                              [id](const auto& delegate) { return delegate->id == id; });
    if (found == delegates_.end()) return;
    removed = std::move(*found);
    delegates_.erase(found);
  }
}

void MediaTrack::inputFrame(const MediaFrame& frame) {
  const bool config = (frame.flags & kFrameConfig) != 0;
  if (config) {
    // A new set of parameter sets replaces the previous one.
    if (!configOpen_) configFrames_.clear();
    configOpen_ = true;
    configFrames_.push_back(frame);
  } else {
    configOpen_ = false;
  }
  std::vector<std::shared_ptr<Delegate>> delegates;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    delegates = delegates_;
  }
  for (const auto& delegate : delegates) {
    if (!delegate->primed.exchange(true) && !config) {
      for (const MediaFrame& stored : configFrames_) delegate->handler(stored);
    }
    delegate->handler(frame);
  }
}

}  // namespace zephcastlane::kit
