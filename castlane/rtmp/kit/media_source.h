#ifndef CASTLANE_RTMP_KIT_MEDIA_SOURCE_H
#define CASTLANE_RTMP_KIT_MEDIA_SOURCE_H

#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "rtmp/kit/event_poller.h"
#include "rtmp/kit/media_track.h"

namespace zephcastlane::kit {

inline constexpr const char* kDefaultVhost = "__defaultVhost__";

// The names of one published stream.
struct MediaInfo {
  std::string schema;
  std::string vhost;
  std::string app;
  std::string stream;
};

// A live stream that a publisher feeds, owned by its publishing connection and running on
// that connection's event loop.
class MediaSource {
 public:
  using Ptr = std::shared_ptr<MediaSource>;
  MediaSource(MediaInfo info, std::weak_ptr<EventPoller> owner, std::function<void()> forceClose);

  const MediaInfo& info() const { return info_; }
  // Null once the loop is gone.
  EventPoller::Ptr ownerPoller() const { return owner_.lock(); }

  void addTrack(MediaTrack::Ptr track);
  MediaTrack::Ptr findTrack(bool video) const;
  std::vector<MediaTrack::Ptr> tracks() const;

  // Ends the publishing connection on its own loop; false when it is already gone.
  bool close();

 private:
  const MediaInfo info_;
  const std::weak_ptr<EventPoller> owner_;
  std::function<void()> forceClose_;
  mutable std::mutex mutex_;
  std::vector<MediaTrack::Ptr> tracks_;
};

// The live sources of the process by schema, vhost, app and stream.
class MediaSourceRegistry {
 public:
  static MediaSourceRegistry& Instance();
  // False when a source with the same names is already registered.
  bool add(const MediaSource::Ptr& source);
  void remove(const MediaSource::Ptr& source);
  MediaSource::Ptr find(const MediaInfo& info) const;

 private:
  MediaSourceRegistry() = default;
  mutable std::mutex mutex_;
  std::vector<std::weak_ptr<MediaSource>> sources_;
};

}  // namespace zephcastlane::kit

#endif  // CASTLANE_RTMP_KIT_MEDIA_SOURCE_H
