#ifndef CASTLANE_RTMP_RTMP_MEDIA_SERVER_OPS_H
#define CASTLANE_RTMP_RTMP_MEDIA_SERVER_OPS_H

#include "rtmp/media_server/media_server.h"

namespace zephcastlane::rtmp {

// The ten media-server entry points the host calls; `available` false stands for a
// platform without a media server.
struct RtmpMediaServerOps {
  bool available = false;
  int (*Initialize)() = nullptr;
  void (*SetStreamChangedCallback)(MediaServerStreamChangedCallback, void*) = nullptr;
  void (*SetLogCallback)(MediaServerLogCallback, void*) = nullptr;
  void (*SetPacketCallback)(MediaServerPacketCallback, void*) = nullptr;
  int (*StartServer)() = nullptr;
  int (*GetRtmpPort)(int*) = nullptr;
  int (*DisableStream)(const char*) = nullptr;
  int (*AllowStream)(const char*) = nullptr;
  int (*StopServer)() = nullptr;
  int (*Terminate)(int) = nullptr;
};

// The library's own MediaServer_ functions.
RtmpMediaServerOps MakeDefaultMediaServerOps();

}  // namespace zephcastlane::rtmp

#endif  // CASTLANE_RTMP_RTMP_MEDIA_SERVER_OPS_H
