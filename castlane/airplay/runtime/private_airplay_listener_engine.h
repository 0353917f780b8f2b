// The listener engine over the AirPlay protocol core: converts the core's flat callback
// table into ListenerEngineCallbacks and drives the core's three entry points.
#ifndef CASTLANE_AIRPLAY_RUNTIME_PRIVATE_AIRPLAY_LISTENER_ENGINE_H
#define CASTLANE_AIRPLAY_RUNTIME_PRIVATE_AIRPLAY_LISTENER_ENGINE_H

#include <mutex>
#include <string>

#include "airplay/core/airplay_server.h"
#include "airplay/runtime/listener_engine.h"

namespace zephcastlane::ios_airplay {

// The core's entry points; tests substitute a core without network.
struct AirPlayCoreEntryPoints {
  int (*start)(const char* name, const char* reserved1, std::int32_t reserved2,
               std::int32_t maxNtpTimeouts, std::int32_t logLevel,
               const airplay_server_callbacks* callbacks) = &airplay_server_start;
  void (*stop)() = &airplay_server_stop;
  void (*disconnect_client)(const char* deviceId) = &airplay_server_disconnect_client;
};

class PrivateAirPlayListenerEngine final : public ListenerEngine {
 public:
  explicit PrivateAirPlayListenerEngine(AirPlayCoreEntryPoints core = {});
  ~PrivateAirPlayListenerEngine() override = default;

  zephcc_result_e Start(const ListenerConfig& config,
                        const ListenerEngineCallbacks& callbacks) override;
  void Stop() override;
  void DisconnectClient(const std::string& deviceId) override;

 private:
  static airplay_server_callbacks MakeCoreTable(PrivateAirPlayListenerEngine* engine);

  // The slot converters the core calls; `user_data` is the engine.
  static void OnLog(void* user_data, int level, const char* message);
  static void OnReportError(void* user_data, int code);
  static void OnConnectionOpened(void* user_data);
  static void OnSessionReady(void* user_data, const char* device_id);
  static void OnConnectionClosed(void* user_data, const char* device_id);
  static void OnConnectionLost(void* user_data, const char* device_id, int timeouts);
  static void OnStreamsTornDown(void* user_data, const char* device_id, int audio, int video);
  static void OnQueryDisplay(void* user_data, const char* device_id, const char* model,
                             std::uint16_t* width, std::uint16_t* height, std::uint8_t* max_fps);
  static void OnRequestAdmission(void* user_data, const char* device_id, const char* model,
                                 const char* name, bool* admit);
  static void OnAudioStarted(void* user_data, const char* device_id, std::uint8_t compression);
  static void OnAudioEnded(void* user_data, const char* device_id);
  static void OnAudioData(void* user_data, const char* device_id,
                          const airplay_audio_frame* frame);
  static void OnAudioFlushed(void* user_data, const char* device_id);
  static void OnAudioVolume(void* user_data, const char* device_id, float volume);
  static void OnAudioMetadata(void* user_data, const char* device_id, const void* data,
                              int length);
  static void OnAudioCoverArt(void* user_data, const char* device_id, const void* data,
                              int length);
  static void OnAudioProgress(void* user_data, const char* device_id, std::uint32_t start,
                              std::uint32_t current, std::uint32_t end);
  static void OnVideoData(void* user_data, const char* device_id,
                          const airplay_video_frame* frame);
  static void OnVideoPaused(void* user_data, const char* device_id);
  static void OnVideoResumed(void* user_data, const char* device_id);
  static void OnVideoSize(void* user_data, const char* device_id, float source_width,
                          float source_height, float width, float height);
  static void OnVideoChannelLost(void* user_data, const char* device_id, int was_reset);
  static void OnVideoUnsupported(void* user_data, const char* device_id);
  static void OnVideoCodec(void* user_data, const char* device_id, int codec);

  const AirPlayCoreEntryPoints core_;
  std::mutex lifecycleMutex_;
  std::mutex logMutex_;
  ListenerLogSink logSink_;
  // Written only before the core runs and after it has ended its threads, so the
  // converters read it without a lock.
  ListenerEngineCallbacks callbacks_;
};

}  // namespace zephcastlane::ios_airplay

#endif  // CASTLANE_AIRPLAY_RUNTIME_PRIVATE_AIRPLAY_LISTENER_ENGINE_H
