#ifndef CASTLANE_RTMP_MEDIA_SERVER_MEDIA_SERVER_H
#define CASTLANE_RTMP_MEDIA_SERVER_MEDIA_SERVER_H

/* The media-server functions of libCastlane: one publish-only RTMP server per process over
 * the library's own streaming kit. Every function with a result returns 0 on success and -1
 * on any failure. Initialize, StartServer, StopServer and Terminate refuse (-1) when called
 * from inside one of the callbacks below. */

#include <stdint.h>

#include "zephcc/zephcc_export.h"

#ifdef __cplusplus
extern "C" {
#endif

/* Codec numbers of MediaServerPacket. */
enum MediaServerCodec {
  MediaServerCodecUnknown = 0,
  MediaServerCodecH264 = 1,
  MediaServerCodecH265 = 2,
  MediaServerCodecAAC = 3,
  MediaServerCodecG711A = 4,
  MediaServerCodecG711U = 5,
  MediaServerCodecOpus = 6,
  MediaServerCodecL16 = 7,
  MediaServerCodecVP8 = 8,
  MediaServerCodecVP9 = 9,
  MediaServerCodecAV1 = 10,
  MediaServerCodecJPEG = 11,
};

/* One audio or video frame, valid only during the packet callback. H.264 and H.265 arrive
 * as whole access units with 4-byte start codes (prefix_size 4); AAC frames carry a 7-byte
 * ADTS header (prefix_size 7). */
typedef struct MediaServerPacket {
  const char* stream_key; /* "rtmp://<vhost>/<app>/<stream>" */
  int32_t media_kind;     /* 0 video, 1 audio */
  int32_t codec;          /* MediaServerCodec */
  const char* codec_name;
  const uint8_t* data;
  uint64_t size; /* never 0 */
  uint64_t prefix_size;
  uint64_t dts; /* milliseconds */
  uint64_t pts; /* milliseconds */
  uint32_t flags; /* bit 0 key frame, bit 1 configuration data */
  uint32_t reserved;
} MediaServerPacket;

typedef void (*MediaServerStreamChangedCallback)(int online, const char* stream_key, void* user);
typedef void (*MediaServerLogCallback)(int level, const char* file, int line, const char* function,
                                       const char* message, void* user);
typedef void (*MediaServerPacketCallback)(const MediaServerPacket* packet, void* user);

ZEPHCC_EXPORT int MediaServer_Initialize(void);
ZEPHCC_EXPORT void MediaServer_SetStreamChangedCallback(MediaServerStreamChangedCallback fn, void* user);
ZEPHCC_EXPORT void MediaServer_SetLogCallback(MediaServerLogCallback fn, void* user);
ZEPHCC_EXPORT void MediaServer_SetPacketCallback(MediaServerPacketCallback fn, void* user);
/* Listens on the first bindable port from 1935. */
ZEPHCC_EXPORT int MediaServer_StartServer(void);
ZEPHCC_EXPORT int MediaServer_GetRtmpPort(int* port);
/* Blocks the stream key and ends its live publisher. */
ZEPHCC_EXPORT int MediaServer_DisableStream(const char* stream_key);
ZEPHCC_EXPORT int MediaServer_AllowStream(const char* stream_key);
ZEPHCC_EXPORT int MediaServer_StopServer(void);
/* Stops every kit thread; with timeout_ms > 0 waits at most that long. */
ZEPHCC_EXPORT int MediaServer_Terminate(int timeout_ms);

#ifdef __cplusplus
}
#endif

#ifdef __cplusplus
static_assert(sizeof(MediaServerPacket) == 72, "MediaServerPacket is 72 bytes");
static_assert(__builtin_offsetof(MediaServerPacket, media_kind) == 8, "media_kind at 8");
static_assert(__builtin_offsetof(MediaServerPacket, codec_name) == 16, "codec_name at 16");
static_assert(__builtin_offsetof(MediaServerPacket, data) == 24, "data at 24");
static_assert(__builtin_offsetof(MediaServerPacket, size) == 32, "size at 32");
static_assert(__builtin_offsetof(MediaServerPacket, prefix_size) == 40, "prefix_size at 40");
static_assert(__builtin_offsetof(MediaServerPacket, dts) == 48, "dts at 48");
static_assert(__builtin_offsetof(MediaServerPacket, pts) == 56, "pts at 56");
static_assert(__builtin_offsetof(MediaServerPacket, flags) == 64, "flags at 64");
#endif

#endif /* CASTLANE_RTMP_MEDIA_SERVER_MEDIA_SERVER_H */
