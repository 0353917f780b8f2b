#include "airplay/runtime/private_airplay_listener_engine.h"

#include <utility>

#include "airplay/runtime/airplay_result.h"
#include "airplay/runtime/core_callback_scope.h"

namespace zephcastlane::ios_airplay {
namespace {

// What the core's display settings mean when it gave 0.
constexpr std::uint16_t kDefaultDisplayWidth = 2560;
constexpr std::uint16_t kDefaultDisplayHeight = 1440;
constexpr std::uint8_t kDefaultDisplayMaxFps = 30;

std::string Text(const char* text) { return text != nullptr ? std::string(text) : std::string(); }

PrivateAirPlayListenerEngine& Engine(void* user_data) {
  return *static_cast<PrivateAirPlayListenerEngine*>(user_data);
}

// The core's levels (3 error ... 7 debug) as the library's log levels (3 error ... 0 debug).
zephcc_log_level_e MapLogLevel(int level) {
  if (level <= 3) return static_cast<zephcc_log_level_e>(3);
  if (level == 4) return static_cast<zephcc_log_level_e>(2);
  if (level <= 6) return static_cast<zephcc_log_level_e>(1);
  return static_cast<zephcc_log_level_e>(0);
}

// Every converter runs on a core thread: nothing it calls may throw into the core.
template <typename Body>
void Guarded(Body&& body) noexcept {
  CoreCallbackScope scope;
  try {
    body();
  } catch (...) {
  }
}

}  // namespace

std::unique_ptr<ListenerEngine> CreateAirPlayListenerEngine() {
  return std::make_unique<PrivateAirPlayListenerEngine>();
}

PrivateAirPlayListenerEngine::PrivateAirPlayListenerEngine(AirPlayCoreEntryPoints core)
    : core_(core) {}

zephcc_result_e PrivateAirPlayListenerEngine::Start(const ListenerConfig& config,
                                                    const ListenerEngineCallbacks& callbacks) {
  std::lock_guard lifecycle(lifecycleMutex_);
  callbacks_ = callbacks;
  {
    std::lock_guard lock(logMutex_);
    logSink_ = callbacks.log;
  }
  // The core copies the table, so a local one is enough.
  const airplay_server_callbacks table = MakeCoreTable(this);
  const int started = core_.start(
      config.name.c_str(), config.reservedText.empty() ? nullptr : config.reservedText.c_str(),
      config.reservedValue, config.maxNtpTimeouts, config.engineLogLevel, &table);
  if (started != 0) return kResultOk;
  // The core has reported why through report_error already; nothing may reach the
  // listener from here on.
  {
    std::lock_guard lock(logMutex_);
    logSink_ = nullptr;
  }
  callbacks_ = ListenerEngineCallbacks{};
  return kResultIoError;
}

void PrivateAirPlayListenerEngine::Stop() {
  std::lock_guard lifecycle(lifecycleMutex_);
  core_.stop();
  {
    std::lock_guard lock(logMutex_);
    logSink_ = nullptr;
  }
  callbacks_ = ListenerEngineCallbacks{};
}

void PrivateAirPlayListenerEngine::DisconnectClient(const std::string& deviceId) {
  // The core serialises its own entry points.
  if (!deviceId.empty()) core_.disconnect_client(deviceId.c_str());
}

airplay_server_callbacks PrivateAirPlayListenerEngine::MakeCoreTable(
    PrivateAirPlayListenerEngine* engine) {
  airplay_server_callbacks table{};
  table.user_data = engine;
  table.log = &OnLog;
  table.report_error = &OnReportError;
  table.connection_opened = &OnConnectionOpened;
  table.session_ready = &OnSessionReady;
  table.connection_closed = &OnConnectionClosed;
  table.connection_lost = &OnConnectionLost;
  table.streams_torn_down = &OnStreamsTornDown;
  table.query_display = &OnQueryDisplay;
  table.request_admission = &OnRequestAdmission;
  table.audio_started = &OnAudioStarted;
  table.audio_ended = &OnAudioEnded;
  table.audio_data = &OnAudioData;
  table.audio_flushed = &OnAudioFlushed;
  table.audio_volume = &OnAudioVolume;
  table.audio_metadata = &OnAudioMetadata;
  table.audio_cover_art = &OnAudioCoverArt;
  table.audio_progress = &OnAudioProgress;
  table.video_data = &OnVideoData;
  table.video_paused = &OnVideoPaused;
  table.video_resumed = &OnVideoResumed;
  table.video_size = &OnVideoSize;
  table.video_channel_lost = &OnVideoChannelLost;
  table.video_unsupported = &OnVideoUnsupported;
  table.video_codec = &OnVideoCodec;
  return table;
}

void PrivateAirPlayListenerEngine::OnLog(void* user_data, int level, const char* message) {
  Guarded([&] {
    auto& engine = Engine(user_data);
    ListenerLogSink sink;
    {
      std::lock_guard lock(engine.logMutex_);
      sink = engine.logSink_;
    }
    if (sink) sink(MapLogLevel(level), Text(message));
  });
}

void PrivateAirPlayListenerEngine::OnReportError(void* user_data, int code) {
  Guarded([&] {
    const auto& member = Engine(user_data).callbacks_.report_error;
    if (member) member(code);
  });
}

void PrivateAirPlayListenerEngine::OnConnectionOpened(void*) {}

void PrivateAirPlayListenerEngine::OnSessionReady(void* user_data, const char* device_id) {
  Guarded([&] {
    const auto& member = Engine(user_data).callbacks_.session_ready;
    if (member) member(Text(device_id));
  });
}

void PrivateAirPlayListenerEngine::OnConnectionClosed(void* user_data, const char* device_id) {
  Guarded([&] {
    const auto& member = Engine(user_data).callbacks_.connection_closed;
    if (member) member(Text(device_id));
  });
}

void PrivateAirPlayListenerEngine::OnConnectionLost(void* user_data, const char* device_id,
                                                    int timeouts) {
  Guarded([&] {
    const auto& member = Engine(user_data).callbacks_.connection_lost;
    if (member) member(Text(device_id), timeouts);
  });
}

void PrivateAirPlayListenerEngine::OnStreamsTornDown(void* user_data, const char* device_id,
                                                     int audio, int video) {
  Guarded([&] {
    const auto& member = Engine(user_data).callbacks_.streams_torn_down;
    if (member) member(Text(device_id), audio != 0, video != 0);
  });
}

void PrivateAirPlayListenerEngine::OnQueryDisplay(void* user_data, const char* device_id,
                                                  const char* model, std::uint16_t* width,
                                                  std::uint16_t* height, std::uint8_t* max_fps) {
  if (width == nullptr || height == nullptr || max_fps == nullptr) return;
  Guarded([&] {
    CapabilityRequest request;
    request.defaultWidth = *width != 0 ? *width : kDefaultDisplayWidth;
    request.defaultHeight = *height != 0 ? *height : kDefaultDisplayHeight;
    request.defaultMaxFps = *max_fps != 0 ? *max_fps : kDefaultDisplayMaxFps;
    // The defaults are the answer until the listener gives a better one.
    *width = request.defaultWidth;
    *height = request.defaultHeight;
    *max_fps = request.defaultMaxFps;
    const auto& member = Engine(user_data).callbacks_.query_display;
    if (!member) return;
    request.deviceId = Text(device_id);
    request.model = Text(model);
    const CapabilityResult result = member(request);
    *width = result.width;
    *height = result.height;
    *max_fps = result.maxFps;
  });
}

void PrivateAirPlayListenerEngine::OnRequestAdmission(void* user_data, const char* device_id,
                                                      const char* model, const char* name,
                                                      bool* admit) {
  if (admit == nullptr) return;
  *admit = false;
  Guarded([&] {
    const auto& member = Engine(user_data).callbacks_.request_admission;
    if (member) *admit = member(AcceptedConnection{Text(device_id), Text(model), Text(name)});
  });
}

void PrivateAirPlayListenerEngine::OnAudioStarted(void* user_data, const char* device_id,
                                                  std::uint8_t compression) {
  Guarded([&] {
    const auto& member = Engine(user_data).callbacks_.audio_started;
    if (member) member(Text(device_id), static_cast<std::int32_t>(compression));
  });
}

void PrivateAirPlayListenerEngine::OnAudioEnded(void* user_data, const char* device_id) {
  Guarded([&] {
    const auto& member = Engine(user_data).callbacks_.audio_ended;
    if (member) member(Text(device_id));
  });
}

void PrivateAirPlayListenerEngine::OnAudioData(void* user_data, const char* device_id,
                                               const airplay_audio_frame* frame) {
  if (frame == nullptr || frame->data == nullptr || frame->data_len < 1) return;
  Guarded([&] {
    const auto& member = Engine(user_data).callbacks_.audio_data;
    if (!member) return;
    AudioPacketInput packet;
    packet.data = frame->data;
    packet.size = static_cast<std::uint64_t>(frame->data_len);
    packet.compressionType = frame->compression_type;
    packet.syncStatus = frame->sync_status;
    packet.ntpTimeLocal = frame->ntp_time_local;
    packet.ntpTimeRemote = frame->ntp_time_remote;
    packet.rtpTime = frame->rtp_time;
    packet.sequenceNumber = frame->seqnum;
    member(Text(device_id), packet);
  });
}

void PrivateAirPlayListenerEngine::OnAudioFlushed(void* user_data, const char* device_id) {
  Guarded([&] {
    const auto& member = Engine(user_data).callbacks_.audio_flushed;
    if (member) member(Text(device_id));
  });
}

void PrivateAirPlayListenerEngine::OnAudioVolume(void* user_data, const char* device_id,
                                                 float volume) {
  Guarded([&] {
    const auto& member = Engine(user_data).callbacks_.audio_volume;
    if (member) member(Text(device_id), volume);
  });
}

void PrivateAirPlayListenerEngine::OnAudioMetadata(void* user_data, const char* device_id,
                                                   const void* data, int length) {
  if (data == nullptr || length < 1) return;
  Guarded([&] {
    const auto& member = Engine(user_data).callbacks_.audio_metadata;
    if (member) {
      member(Text(device_id), static_cast<const std::uint8_t*>(data),
             static_cast<std::uint64_t>(length));
    }
  });
}

void PrivateAirPlayListenerEngine::OnAudioCoverArt(void* user_data, const char* device_id,
                                                   const void* data, int length) {
  if (data == nullptr || length < 1) return;
  Guarded([&] {
    const auto& member = Engine(user_data).callbacks_.audio_cover_art;
    if (member) {
      member(Text(device_id), static_cast<const std::uint8_t*>(data),
             static_cast<std::uint64_t>(length));
    }
  });
}

void PrivateAirPlayListenerEngine::OnAudioProgress(void* user_data, const char* device_id,
                                                   std::uint32_t start, std::uint32_t current,
                                                   std::uint32_t end) {
  Guarded([&] {
    const auto& member = Engine(user_data).callbacks_.audio_progress;
    if (member) member(Text(device_id), start, current, end);
  });
}

void PrivateAirPlayListenerEngine::OnVideoData(void* user_data, const char* device_id,
                                               const airplay_video_frame* frame) {
  if (frame == nullptr || frame->data == nullptr || frame->data_len < 1 || frame->nal_count < 1) {
    return;
  }
  Guarded([&] {
    const auto& member = Engine(user_data).callbacks_.video_data;
    if (!member) return;
    VideoPacketInput packet;
    packet.data = frame->data;
    packet.size = static_cast<std::uint64_t>(frame->data_len);
    packet.isH265 = frame->is_h265 != 0;
    packet.nalCount = frame->nal_count;
    packet.ntpTimeLocal = frame->ntp_time_local;
    packet.ntpTimeRemote = frame->ntp_time_remote;
    member(Text(device_id), packet);
  });
}

void PrivateAirPlayListenerEngine::OnVideoPaused(void* user_data, const char* device_id) {
  Guarded([&] {
    const auto& member = Engine(user_data).callbacks_.video_paused;
    if (member) member(Text(device_id));
  });
}

void PrivateAirPlayListenerEngine::OnVideoResumed(void* user_data, const char* device_id) {
  Guarded([&] {
    const auto& member = Engine(user_data).callbacks_.video_resumed;
    if (member) member(Text(device_id));
  });
}

void PrivateAirPlayListenerEngine::OnVideoSize(void* user_data, const char* device_id,
                                               float source_width, float source_height,
                                               float width, float height) {
  Guarded([&] {
    const auto& member = Engine(user_data).callbacks_.video_size;
    if (member) member(Text(device_id), source_width, source_height, width, height);
  });
}

void PrivateAirPlayListenerEngine::OnVideoChannelLost(void* user_data, const char* device_id,
                                                      int was_reset) {
  Guarded([&] {
    const auto& member = Engine(user_data).callbacks_.video_channel_lost;
    if (member) member(Text(device_id), was_reset != 0);
  });
}

void PrivateAirPlayListenerEngine::OnVideoUnsupported(void* user_data, const char* device_id) {
  Guarded([&] {
    const auto& member = Engine(user_data).callbacks_.video_unsupported;
    if (member) member(Text(device_id));
  });
}

void PrivateAirPlayListenerEngine::OnVideoCodec(void* user_data, const char* device_id,
                                                int codec) {
  Guarded([&] {
    const auto& member = Engine(user_data).callbacks_.video_codec;
    if (member) member(Text(device_id), codec);
  });
}

}  // namespace zephcastlane::ios_airplay
