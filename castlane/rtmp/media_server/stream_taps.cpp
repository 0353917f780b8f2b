#include "rtmp/media_server/stream_taps.h"

#include <memory>
#include <optional>

#include "rtmp/kit/media_frame.h"
#include "rtmp/media_server/frame_merger.h"
#include "rtmp/media_server/media_server_state.h"

namespace zephcastlane::media_server {
namespace {

constexpr uint64_t kPollIntervalMs = 100;
constexpr int kPollAttempts = 51;  // counts from 1: fifty look-ups, about five seconds
constexpr uint64_t kMergedPrefixSize = 4;

// The user data of one track delegate; touched only by the thread that feeds the track.
struct TrackTapContext {
  std::string key;
  int mediaKind = 0;
  int codec = MediaServerCodecUnknown;
  int kitCodec = -1;
  std::string codecName;
  std::optional<FrameMerger> merger;
  uint32_t pendingFlags = 0;
};

struct TrackPollContext {
  std::string key;
  StreamIdentity identity;
  uint64_t generation = 0;
  int attempts = 1;
};

bool IsCurrentGeneration(const std::string& key, uint64_t generation) {
  Globals& g = G();
  if (!g.accepting.load()) return false;
  std::lock_guard<std::mutex> lock(g.streamTableMutex);
  auto found = g.generations.find(key);
  return found != g.generations.end() && found->second == generation;
}

bool HasStreamTap(const std::string& key, int mediaKind, int kitCodec) {
  Globals& g = G();
  std::lock_guard<std::mutex> lock(g.tapMutex);
  auto found = g.taps.find(key);
  if (found == g.taps.end()) return false;
  for (const StreamTap& tap : found->second) {
    if (tap.mediaKind == mediaKind && tap.kitCodec == kitCodec) return true;
  }
  return false;
}

bool RegisterStreamTap(const std::string& key, uint64_t generation, const StreamTap& tap) {
  Globals& g = G();
  if (!g.accepting.load()) return false;
  std::scoped_lock lock(g.streamTableMutex, g.tapMutex);
  if (!g.accepting.load()) return false;
  auto current = g.generations.find(key);
  if (current == g.generations.end() || current->second != generation) return false;
  std::vector<StreamTap>& list = g.taps[key];
  for (const StreamTap& existing : list) {
    if (existing.mediaKind == tap.mediaKind && existing.kitCodec == tap.kitCodec) return false;
  }
  list.push_back(tap);
  return true;
}

void ReleaseStreamTap(StreamTap& tap) {
  if (tap.track && tap.delegate != 0) tap.track->delDelegate(tap.delegate);
  tap.track.reset();
  tap.delegate = 0;
}

void RemoveStreamTaps(const std::string& key) {
  Globals& g = G();
  std::vector<StreamTap> taps;
  kit::DelayTask::Ptr timer;
  {
    std::lock_guard<std::mutex> lock(g.tapMutex);
    if (auto found = g.taps.find(key); found != g.taps.end()) {
      taps = std::move(found->second);
      g.taps.erase(found);
    }
    if (auto found = g.pollTimers.find(key); found != g.pollTimers.end()) {
      timer = std::move(found->second);
      g.pollTimers.erase(found);
    }
  }
  if (timer) timer->cancel();
  for (StreamTap& tap : taps) ReleaseStreamTap(tap);
}

void DeliverPacket(const TrackTapContext& context, const uint8_t* data, size_t size, uint64_t prefixSize,
                   uint64_t dts, uint64_t pts, uint32_t flags) {
  Globals& g = G();
  if (data == nullptr || size == 0 || !g.accepting.load()) return;
  CallbackScope scope;
  if (!scope.admitted()) return;
  MediaServerPacketCallback fn;
  void* user;
  {
    std::lock_guard<std::mutex> lock(g.packet.mutex);
    fn = g.packet.fn;
    user = g.packet.user;
  }
  if (fn == nullptr) return;
  MediaServerPacket packet{};
  packet.stream_key = context.key.c_str();
  packet.media_kind = context.mediaKind;
  packet.codec = context.codec;
  packet.codec_name = context.codecName.c_str();
  packet.data = data;
  packet.size = size;
  packet.prefix_size = prefixSize;
  packet.dts = dts;
  packet.pts = pts;
  packet.flags = flags;
  fn(&packet, user);
}

void OnTrackFrame(TrackTapContext& context, const kit::MediaFrame& frame) {
  const uint32_t flags = frame.flags & (kit::kFrameKey | kit::kFrameConfig);
  if (context.merger) {
    context.merger->input(frame, [&context](uint64_t dts, uint64_t pts, const std::vector<uint8_t>& unit,
                                            bool haveKey) {
      uint32_t merged = std::exchange(context.pendingFlags, 0);
      if (haveKey) merged |= kit::kFrameKey;
      DeliverPacket(context, unit.data(), unit.size(), kMergedPrefixSize, dts, pts, merged);
    });
    context.pendingFlags |= flags & kit::kFrameConfig;
    return;
  }
  DeliverPacket(context, frame.data.data(), frame.data.size(), frame.prefixSize, frame.dts, frame.pts, flags);
}

void OnOriginTrack(const std::string& key, uint64_t generation, const kit::MediaTrack::Ptr& track) {
  if (!track || !IsCurrentGeneration(key, generation)) return;
  const int mediaKind = track->isVideo() ? 0 : 1;
  const int kitCodec = track->codecId();
  if (HasStreamTap(key, mediaKind, kitCodec)) return;
  auto context = std::make_shared<TrackTapContext>();
  context->key = key;
  context->mediaKind = mediaKind;
  context->codec = MapCodecId(kitCodec);
  context->kitCodec = kitCodec;
  context->codecName = track->codecName().empty() ? "unknown" : track->codecName();
  if (kitCodec == kit::kCodecH264 || kitCodec == kit::kCodecH265) context->merger.emplace();
  // The delegate owns the context; it goes when the delegate is removed and no frame is in flight.
  StreamTap tap;
  tap.track = track;
  tap.mediaKind = mediaKind;
  tap.kitCodec = kitCodec;
  tap.delegate = track->addDelegate([context](const kit::MediaFrame& frame) { OnTrackFrame(*context, frame); }, {});
  if (!RegisterStreamTap(key, generation, tap)) ReleaseStreamTap(tap);
}

void AttachStreamTracks(const std::string& key, const kit::MediaSource::Ptr& source, uint64_t generation) {
  if (!source || !IsCurrentGeneration(key, generation)) return;
  for (const auto& track : source->tracks()) OnOriginTrack(key, generation, track);
}

uint64_t OnPollTimer(const std::shared_ptr<TrackPollContext>& context) {
  if (!IsCurrentGeneration(context->key, context->generation)) return 0;
  const kit::MediaInfo info{"rtmp", context->identity.vhost, context->identity.app, context->identity.stream};
  if (auto source = kit::MediaSourceRegistry::Instance().find(info)) {
    AttachStreamTracks(context->key, source, context->generation);
  }
  ++context->attempts;
  return context->attempts < kPollAttempts ? kPollIntervalMs : 0;
}

void StartTrackPolling(const std::shared_ptr<TrackPollContext>& context, const kit::EventPoller::Ptr& owner) {
  if (context->attempts >= kPollAttempts || !owner || !IsCurrentGeneration(context->key, context->generation)) {
    return;
  }
  kit::DelayTask::Ptr timer = owner->doDelayTask(kPollIntervalMs, [context] { return OnPollTimer(context); });
  if (!timer) return;
  if (IsCurrentGeneration(context->key, context->generation)) {
    Globals& g = G();
    std::lock_guard<std::mutex> lock(g.tapMutex);
    g.pollTimers[context->key] = timer;
    return;
  }
  timer->cancel();
}

}  // namespace

int MapCodecId(int kitCodec) {
  switch (kitCodec) {
    case kit::kCodecH264: return MediaServerCodecH264;
    case kit::kCodecH265: return MediaServerCodecH265;
    case kit::kCodecAAC: return MediaServerCodecAAC;
    case kit::kCodecG711A: return MediaServerCodecG711A;
    case kit::kCodecG711U: return MediaServerCodecG711U;
    case kit::kCodecOpus: return MediaServerCodecOpus;
    case kit::kCodecL16: return MediaServerCodecL16;
    case kit::kCodecVP8: return MediaServerCodecVP8;
    case kit::kCodecVP9: return MediaServerCodecVP9;
    case kit::kCodecAV1: return MediaServerCodecAV1;
    case kit::kCodecJPEG: return MediaServerCodecJPEG;
    default: return MediaServerCodecUnknown;
  }
}

void NotifyStreamChanged(int online, const std::string& key) {
  CallbackScope scope;
  if (!scope.admitted()) return;
  Globals& g = G();
  MediaServerStreamChangedCallback fn;
  void* user;
  {
    std::lock_guard<std::mutex> lock(g.streamChanged.mutex);
    fn = g.streamChanged.fn;
    user = g.streamChanged.user;
  }
  if (fn != nullptr) fn(online, key.c_str(), user);
}

void OnMediaChanged(bool registered, const kit::MediaSource::Ptr& source) {
  Globals& g = G();
  const MediaServerState state = g.state.load(std::memory_order_acquire);
  if (!source || (state != MediaServerState::Running && state != MediaServerState::Stopping)) return;
  const kit::MediaInfo& info = source->info();
  if (info.schema != "rtmp") return;
  const StreamIdentity identity{info.vhost, info.app, info.stream};
  const std::string key = MakeStreamKey("rtmp", identity);
  if (registered) {
    {
      std::lock_guard<std::mutex> lock(g.streamTableMutex);
      g.generations.erase(key);
    }
    RemoveStreamTaps(key);
    const uint64_t generation = ++g.lastGeneration;
    {
      std::lock_guard<std::mutex> lock(g.streamTableMutex);
      g.streams[key] = identity;
      g.generations[key] = generation;
    }
    AttachStreamTracks(key, source, generation);
    auto poll = std::make_shared<TrackPollContext>(TrackPollContext{key, identity, generation, 1});
    StartTrackPolling(poll, source->ownerPoller());
  } else {
    {
      std::lock_guard<std::mutex> lock(g.streamTableMutex);
      // Only the stream's own registration goes; a stop already emptied the tables.
      if (g.streams.erase(key) == 0) return;
      g.generations.erase(key);
    }
    RemoveStreamTaps(key);
  }
  NotifyStreamChanged(registered ? 1 : 0, key);
}

void RemoveAllStreamTaps() {
  Globals& g = G();
  std::map<std::string, std::vector<StreamTap>> taps;
  std::map<std::string, kit::DelayTask::Ptr> timers;
  {
    std::lock_guard<std::mutex> lock(g.tapMutex);
    taps.swap(g.taps);
    timers.swap(g.pollTimers);
  }
  for (auto& [key, timer] : timers) {
    if (timer) timer->cancel();
  }
  for (auto& [key, list] : taps) {
    for (StreamTap& tap : list) ReleaseStreamTap(tap);
  }
}

}  // namespace zephcastlane::media_server
