// The events the RTSP server and its receivers raise; the core routes each to the host.
#ifndef CASTLANE_AIRPLAY_CORE_RAOP_CALLBACKS_H
#define CASTLANE_AIRPLAY_CORE_RAOP_CALLBACKS_H

#include <cstdint>

#include "airplay/core/airplay_server.h"

namespace zephcastlane::airplay_core {

class RaopNtp;

struct RaopCallbacks {
  void* cls = nullptr;
  void (*audio_process)(void* cls, RaopNtp* ntp, airplay_audio_frame* frame) = nullptr;
  void (*video_process)(void* cls, RaopNtp* ntp, airplay_video_frame* frame) = nullptr;
  void (*video_pause)(void* cls, const char* device_id) = nullptr;
  void (*video_resume)(void* cls, const char* device_id) = nullptr;
  void (*conn_init)(void* cls) = nullptr;
  void (*session_ready)(void* cls, const char* device_id) = nullptr;
  void (*conn_destroy)(void* cls, const char* device_id) = nullptr;
  void (*conn_reset)(void* cls, const char* device_id, int timeouts) = nullptr;
  void (*conn_teardown)(void* cls, const char* device_id, int audio, int video) = nullptr;
  void (*display_query)(void* cls, const char* device_id, const char* model, std::uint16_t* width,
                        std::uint16_t* height, std::uint8_t* max_fps) = nullptr;
  void (*admission)(void* cls, const char* device_id, const char* model, const char* name,
                    bool* admit) = nullptr;
  void (*audio_started)(void* cls, const char* device_id, std::uint8_t compression_type) = nullptr;
  void (*audio_ended)(void* cls, const char* device_id) = nullptr;
  void (*audio_flush)(void* cls, const char* device_id) = nullptr;
  void (*audio_set_volume)(void* cls, const char* device_id, float volume_db) = nullptr;
  void (*audio_set_metadata)(void* cls, const char* device_id, const void* data, int length) = nullptr;
  void (*audio_set_coverart)(void* cls, const char* device_id, const void* data, int length) = nullptr;
  void (*audio_remote_control_id)(void* cls, const char* dacp_id, const char* active_remote) = nullptr;
  void (*audio_set_progress)(void* cls, const char* device_id, std::uint32_t start,
                             std::uint32_t current, std::uint32_t end) = nullptr;
  void (*audio_get_format)(void* cls, std::uint8_t* ct, std::uint16_t* spf, bool* using_screen,
                           bool* is_media, std::uint64_t* audio_format) = nullptr;
  void (*video_report_size)(void* cls, const char* device_id, float source_width,
                            float source_height, float width, float height) = nullptr;
  void (*video_channel_lost)(void* cls, const char* device_id, int was_reset) = nullptr;
  void (*video_unsupported)(void* cls, const char* device_id) = nullptr;
  void (*video_codec)(void* cls, const char* device_id, int codec) = nullptr;
  void (*display_pin)(void* cls, const char* pin) = nullptr;
  void (*register_client)(void* cls, const char* device_id, const char* pk, const char* name) = nullptr;
  bool (*check_register)(void* cls, const char* pk) = nullptr;
  void (*unused)(void* cls) = nullptr;
  void (*report_error)(void* cls, int code) = nullptr;
};

}  // namespace zephcastlane::airplay_core

#endif  // CASTLANE_AIRPLAY_CORE_RAOP_CALLBACKS_H
