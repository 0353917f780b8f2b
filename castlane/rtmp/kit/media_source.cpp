#include "rtmp/kit/media_source.h"

#include <algorithm>

namespace zephcastlane::kit {
namespace {

bool SameNames(const MediaInfo& a, const MediaInfo& b) {
  return a.schema == b.schema && a.vhost == b.vhost && a.app == b.app && a.stream == b.stream;
}

}  // namespace

MediaSource::MediaSource(MediaInfo info, std::weak_ptr<EventPoller> owner, std::function<void()> forceClose)
    : info_(std::move(info)), owner_(std::move(owner)), forceClose_(std::move(forceClose)) {}

void MediaSource::addTrack(MediaTrack::Ptr track) {
  std::lock_guard<std::mutex> lock(mutex_);
  tracks_.push_back(std::move(track));
}

MediaTrack::Ptr MediaSource::findTrack(bool video) const {
  std::lock_guard<std::mutex> lock(mutex_);
  for (const auto& track : tracks_) {
    if (track->isVideo() == video) return track;
  }
  return nullptr;
}

std::vector<MediaTrack::Ptr> MediaSource::tracks() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return tracks_;
}

bool MediaSource::close() {
  EventPoller::Ptr owner = owner_.lock();
  if (!forceClose_ || !owner) return false;
  return owner->async(forceClose_, false) != nullptr;
}

MediaSourceRegistry& MediaSourceRegistry::Instance() {
  static MediaSourceRegistry* const registry = new MediaSourceRegistry();
  return *registry;
}

bool MediaSourceRegistry::add(const MediaSource::Ptr& source) {
  std::lock_guard<std::mutex> lock(mutex_);
  sources_.erase(std::remove_if(sources_.begin(), sources_.end(), [](const auto& weak) { return weak.expired(); }),
                 sources_.end());
  for (const auto& weak : sources_) {
    auto live = weak.lock();
    if (live && SameNames(live->info(), source->info())) return false;
  }
  sources_.push_back(source);
  return true;
}

void MediaSourceRegistry::remove(const MediaSource::Ptr& source) {
  std::lock_guard<std::mutex> lock(mutex_);
  sources_.erase(std::remove_if(sources_.begin(), sources_.end(),
                                [&](const auto& weak) {
                                  auto live = weak.lock();
                                  return !live || live == source;
                                }),
                 sources_.end());
}

MediaSource::Ptr MediaSourceRegistry::find(const MediaInfo& info) const {
  std::lock_guard<std::mutex> lock(mutex_);
  for (const auto& weak : sources_) {
    auto live = weak.lock();
    if (live && SameNames(live->info(), info)) return live;
  }
  return nullptr;
}

}  // namespace zephcastlane::kit
