#ifndef CASTLANE_RTMP_RTMP_CALLBACK_REGISTRATION_H
#define CASTLANE_RTMP_RTMP_CALLBACK_REGISTRATION_H

#include <cstdint>
#include <mutex>

#include "rtmp/media_server/media_server.h"

namespace zephcastlane::rtmp {

class RtmpMediaServerHost;

// The user pointer a host start hands to the media server with its callbacks. Never freed
// (each lives until the process ends), so a callback that arrives late, even after its host
// is gone, finds a live registration that is simply inactive.
struct RtmpCallbackRegistration {
  std::mutex mutex;
  RtmpMediaServerHost* host = nullptr;
  uint64_t generation = 0;
  bool active = false;

  // Made for every start and kept in a process-wide list.
  static RtmpCallbackRegistration* Create(RtmpMediaServerHost* host, uint64_t generation);
};

void OnMediaServerStreamChanged(int regist, const char* streamKey, void* user);
void OnMediaServerLog(int level, const char* file, int line, const char* function, const char* message, void* user);
void OnMediaServerPacket(const MediaServerPacket* packet, void* user);

}  // namespace zephcastlane::rtmp

#endif  // CASTLANE_RTMP_RTMP_CALLBACK_REGISTRATION_H
