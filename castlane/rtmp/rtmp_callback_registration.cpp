#include "rtmp/rtmp_callback_registration.h"

#include <memory>
#include <new>
#include <string>
#include <vector>

#include "rtmp/rtmp_media_server_host.h"

namespace zephcastlane::rtmp {
namespace {

std::string Text(const char* text) { return text != nullptr ? std::string(text) : std::string(); }

}  // namespace

RtmpCallbackRegistration* RtmpCallbackRegistration::Create(RtmpMediaServerHost* host, uint64_t generation) {
  static auto* const mutex = new std::mutex();
  static auto* const all = new std::vector<std::unique_ptr<RtmpCallbackRegistration>>();
  auto registration = std::make_unique<RtmpCallbackRegistration>();
  registration->host = host;
  registration->generation = generation;
  std::lock_guard<std::mutex> lock(*mutex);
  all->push_back(std::move(registration));
  return all->back().get();
}

void OnMediaServerStreamChanged(int regist, const char* streamKey, void* user) {
  std::string key = Text(streamKey);
  auto* registration = static_cast<RtmpCallbackRegistration*>(user);
  if (registration == nullptr) return;
  std::lock_guard<std::mutex> lock(registration->mutex);
  if (registration->active && registration->host != nullptr) {
    registration->host->EnqueueStreamEvent(registration->generation, regist == 1, std::move(key));
  }
}

void OnMediaServerLog(int level, const char* file, int line, const char* function, const char* message,
                      void* user) {
  auto* registration = static_cast<RtmpCallbackRegistration*>(user);
  if (registration == nullptr) return;
  std::lock_guard<std::mutex> lock(registration->mutex);
  if (registration->active && registration->host != nullptr) {
    registration->host->EnqueueLogEvent(registration->generation, level, Text(file), line, Text(function),
                                        Text(message));
  }
}

void OnMediaServerPacket(const MediaServerPacket* record, void* user) {
  if (record == nullptr || record->stream_key == nullptr || (record->size != 0 && record->data == nullptr)) return;
  RtmpMediaServerPacket packet;
  try {
    packet.streamKey = record->stream_key;
    packet.mediaKind = record->media_kind;
    packet.codec = record->codec;
    packet.codecName = Text(record->codec_name);
    if (record->size != 0) packet.data.assign(record->data, record->data + record->size);
    packet.prefixSize = record->prefix_size;
    packet.dts = record->dts;
    packet.pts = record->pts;
    packet.flags = record->flags;
  } catch (const std::bad_alloc&) {
    return;  // dropped silently
  }
  auto* registration = static_cast<RtmpCallbackRegistration*>(user);
  if (registration == nullptr) return;
  std::lock_guard<std::mutex> lock(registration->mutex);
  if (registration->active && registration->host != nullptr) {
    registration->host->EnqueuePacketEvent(registration->generation, std::move(packet));
  }
}

}  // namespace zephcastlane::rtmp
