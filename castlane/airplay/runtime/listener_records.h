// What the listener runtime and its engine exchange: the start configuration, the
// sender's questions, listener errors and the engine's callback record.
#ifndef CASTLANE_AIRPLAY_RUNTIME_LISTENER_RECORDS_H
#define CASTLANE_AIRPLAY_RUNTIME_LISTENER_RECORDS_H

#include <cstdint>
#include <functional>
#include <string>

#include "airplay/runtime/session_media_records.h"
#include "zephcc/zephcc.h"

namespace zephcastlane::ios_airplay {

using ListenerLogSink = std::function<void(zephcc_log_level_e, const std::string&)>;

struct ListenerConfig {
  std::string name;
  std::string reservedText;
  std::int32_t reservedValue = 0;
  std::int32_t maxNtpTimeouts = 10;
  std::uint32_t admissionTimeoutMs = 30000;
  std::int32_t engineLogLevel = 6;
  ListenerLogSink log;
};

enum ListenerError : std::uint32_t {
  kListenerConfigurationInvalid = 1,
  kListenerPlatformUnsupported = 2,
  kListenerEngineError = 3,
};

struct AcceptedConnection {
  std::string deviceId;
  std::string model;
  std::string name;
};

struct CapabilityRequest {
  std::string deviceId;
  std::string model;
  std::uint16_t defaultWidth = 0;
  std::uint16_t defaultHeight = 0;
  std::uint8_t defaultMaxFps = 0;
};

struct CapabilityResult {
  std::uint16_t width = 0;
  std::uint16_t height = 0;
  std::uint8_t maxFps = 0;
};

// One member per callback of the protocol core (bar `connection_opened`), called on the
// core's threads; member 0 is the log sink.
struct ListenerEngineCallbacks {
  ListenerLogSink log;
  std::function<bool(const AcceptedConnection&)> request_admission;
  std::function<void(const std::string&)> session_ready;
  std::function<void(const std::string&)> connection_closed;
  std::function<void(const std::string&, std::int32_t)> connection_lost;
  std::function<void(const std::string&, bool, bool)> streams_torn_down;
  std::function<CapabilityResult(const CapabilityRequest&)> query_display;
  std::function<void(const std::string&, std::int32_t)> audio_started;
  std::function<void(const std::string&)> audio_ended;
  std::function<void(const std::string&, const AudioPacketInput&)> audio_data;
  std::function<void(const std::string&)> audio_flushed;
  std::function<void(const std::string&, float)> audio_volume;
  std::function<void(const std::string&, const std::uint8_t*, std::uint64_t)> audio_metadata;
  std::function<void(const std::string&, const std::uint8_t*, std::uint64_t)> audio_cover_art;
  std::function<void(const std::string&, std::uint32_t, std::uint32_t, std::uint32_t)>
      audio_progress;
  std::function<void(const std::string&, const VideoPacketInput&)> video_data;
  std::function<void(const std::string&)> video_paused;
  std::function<void(const std::string&)> video_resumed;
  std::function<void(const std::string&, float, float, float, float)> video_size;
  std::function<void(const std::string&, bool)> video_channel_lost;
  std::function<void(const std::string&)> video_unsupported;
  std::function<void(const std::string&, std::int32_t)> video_codec;
  std::function<void(std::int32_t)> report_error;
};

}  // namespace zephcastlane::ios_airplay

#endif  // CASTLANE_AIRPLAY_RUNTIME_LISTENER_RECORDS_H
