// The AirPlay protocol core's outer face: start, stop, disconnect a sender, and the flat
// table of host callbacks through which every event leaves the core.
#ifndef CASTLANE_AIRPLAY_CORE_AIRPLAY_SERVER_H
#define CASTLANE_AIRPLAY_CORE_AIRPLAY_SERVER_H

#include <stdbool.h>
#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

// One decrypted audio frame handed to `audio_data`.
typedef struct airplay_audio_frame {
  const uint8_t *data;
  uint8_t compression_type;
  int32_t data_len;
  int32_t sync_status;       // 1 when the times come from RTP sync packets
  uint64_t ntp_time_local;   // ns, receiver real-time clock
  uint64_t ntp_time_remote;  // ns, sender clock
  uint64_t rtp_time;
  uint16_t seqnum;
} airplay_audio_frame;

// One decrypted mirror frame handed to `video_data` (Annex-B, 4-byte start codes).
typedef struct airplay_video_frame {
  uint8_t is_h265;
  int32_t nal_count;
  const uint8_t *data;
  int32_t data_len;
  uint64_t ntp_time_local;
  uint64_t ntp_time_remote;
} airplay_video_frame;

typedef struct airplay_server_callbacks {
  void *user_data;
  void (*log)(void *user_data, int level, const char *message);
  void (*report_error)(void *user_data, int code);
  void (*connection_opened)(void *user_data);
  void (*session_ready)(void *user_data, const char *device_id);  // may be null
  void (*connection_closed)(void *user_data, const char *device_id);
  void (*connection_lost)(void *user_data, const char *device_id, int timeouts);
  void (*streams_torn_down)(void *user_data, const char *device_id, int audio, int video);
  void (*query_display)(void *user_data, const char *device_id, const char *model,
                        uint16_t *width, uint16_t *height, uint8_t *max_fps);
  void (*request_admission)(void *user_data, const char *device_id, const char *model,
                            const char *name, bool *admit);
  void (*audio_started)(void *user_data, const char *device_id, uint8_t compression_type);
  void (*audio_ended)(void *user_data, const char *device_id);
  void (*audio_data)(void *user_data, const char *device_id, const airplay_audio_frame *frame);
  void (*audio_flushed)(void *user_data, const char *device_id);
  void (*audio_volume)(void *user_data, const char *device_id, float volume);
  void (*audio_metadata)(void *user_data, const char *device_id, const void *data, int length);
  void (*audio_cover_art)(void *user_data, const char *device_id, const void *data, int length);
  void (*audio_progress)(void *user_data, const char *device_id, uint32_t start,
                         uint32_t current, uint32_t end);  // may be null
  void (*video_data)(void *user_data, const char *device_id, const airplay_video_frame *frame);
  void (*video_paused)(void *user_data, const char *device_id);
  void (*video_resumed)(void *user_data, const char *device_id);
  void (*video_size)(void *user_data, const char *device_id, float source_width,
                     float source_height, float width, float height);
  void (*video_channel_lost)(void *user_data, const char *device_id, int was_reset);
  void (*video_unsupported)(void *user_data, const char *device_id);
  void (*video_codec)(void *user_data, const char *device_id, int codec);
} airplay_server_callbacks;

// 1 on success or when the core already runs, 0 on failure (reported through report_error).
int airplay_server_start(const char *name, const char *reserved1, int32_t reserved2,
                         int32_t max_ntp_timeouts, int32_t log_level,
                         const airplay_server_callbacks *callbacks);
void airplay_server_stop(void);
void airplay_server_disconnect_client(const char *device_id);

#ifdef __cplusplus
}  // extern "C"

static_assert(sizeof(airplay_server_callbacks) == 25 * sizeof(void *),
              "the host table has 25 pointer-sized slots");
#endif

#endif  // CASTLANE_AIRPLAY_CORE_AIRPLAY_SERVER_H
