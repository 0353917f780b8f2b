#include "recording_host.h"

#include <thread>

#include "testsupport/deadline.h"

namespace zephcastlane::airplay_core::testing {

namespace {

RecordingHost* Host(void* user_data) { return static_cast<RecordingHost*>(user_data); }
std::string Text(const char* text) { return text ? text : ""; }

template <typename Change>
void Record(void* user_data, Change change) {
  RecordingHost* host = Host(user_data);
  {
    std::lock_guard lock(host->mutex);
    change(*host);
  }
}

}  // namespace

RecordingHost::RecordingHost() {
  table_.user_data = this;
  table_.log = [](void* u, int level, const char* message) {
    Record(u, [&](RecordingHost& h) { h.log_lines.push_back(std::to_string(level) + " " + message); });
  };
  table_.report_error = [](void* u, int code) {
    Record(u, [&](RecordingHost& h) { h.errors.push_back(code); });
  };
  table_.connection_opened = [](void* u) { Record(u, [](RecordingHost& h) { ++h.connections_opened; }); };
  table_.session_ready = [](void* u, const char* id) {
    Record(u, [&](RecordingHost& h) { h.sessions_ready.push_back(Text(id)); });
  };
  table_.connection_closed = [](void* u, const char* id) {
    Record(u, [&](RecordingHost& h) { h.connections_closed.push_back(Text(id)); });
  };
  table_.connection_lost = [](void* u, const char* id, int timeouts) {
    Record(u, [&](RecordingHost& h) { h.connections_lost.emplace_back(Text(id), timeouts); });
  };
  table_.streams_torn_down = [](void* u, const char*, int audio, int video) {
    Record(u, [&](RecordingHost& h) { h.teardowns.emplace_back(audio, video); });
  };
  table_.query_display = [](void*, const char*, const char*, std::uint16_t*, std::uint16_t*,
                            std::uint8_t*) {};
  table_.request_admission = [](void* u, const char* id, const char*, const char*, bool* admit) {
    Record(u, [&](RecordingHost& h) {
      h.admissions.push_back(Text(id));
      *admit = h.admit;
    });
  };
  table_.audio_started = [](void* u, const char*, std::uint8_t) {
    Record(u, [](RecordingHost& h) { ++h.audio_started; });
  };
  table_.audio_ended = [](void* u, const char*) { Record(u, [](RecordingHost& h) { ++h.audio_ended; }); };
  table_.audio_data = [](void* u, const char*, const airplay_audio_frame* frame) {
    Record(u, [&](RecordingHost& h) {
      h.audio.push_back({frame->seqnum, frame->compression_type,
                         std::vector<std::uint8_t>(frame->data, frame->data + frame->data_len)});
    });
  };
  table_.audio_flushed = [](void*, const char*) {};
  table_.audio_volume = [](void* u, const char*, float volume) {
    Record(u, [&](RecordingHost& h) { h.volumes.push_back(volume); });
  };
  table_.audio_metadata = [](void*, const char*, const void*, int) {};
  table_.audio_cover_art = [](void*, const char*, const void*, int) {};
  table_.audio_progress = nullptr;
  table_.video_data = [](void* u, const char*, const airplay_video_frame* frame) {
    Record(u, [&](RecordingHost& h) {
      h.video.insert(h.video.end(), frame->data, frame->data + frame->data_len);
      ++h.video_frames;
    });
  };
  table_.video_paused = [](void*, const char*) {};
  table_.video_resumed = [](void*, const char*) {};
  table_.video_size = [](void* u, const char*, float, float, float, float) {
    Record(u, [](RecordingHost& h) { ++h.video_sizes; });
  };
  table_.video_channel_lost = [](void* u, const char*, int was_reset) {
    Record(u, [&](RecordingHost& h) { h.video_channels_lost.push_back(was_reset); });
  };
  table_.video_unsupported = [](void*, const char*) {};
  table_.video_codec = [](void* u, const char*, int codec) {
    Record(u, [&](RecordingHost& h) { h.codecs.push_back(codec); });
  };
}

bool RecordingHost::WaitFor(const std::function<bool(const RecordingHost&)>& predicate,
                            std::chrono::milliseconds timeout) {
  const auto deadline = std::chrono::steady_clock::now() + zeph::testing::allowed(timeout);
  std::unique_lock lock(mutex);
  while (!predicate(*this)) {
    if (std::chrono::steady_clock::now() >= deadline) return false;
    lock.unlock();
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    lock.lock();
  }
  return true;
}

}  // namespace zephcastlane::airplay_core::testing
