// Host events: media-server callbacks turned into control-thread tasks, delivery to the
// owner, and enabling or disabling a stream key.

#include "rtmp/rtmp_media_server_host.h"

namespace zephcastlane::rtmp {

void RtmpMediaServerHost::EnqueueStreamEvent(uint64_t generation, bool online, std::string key) {
  RtmpMediaServerEvent event;
  event.kind = kStreamChanged;
  event.online = online;
  event.streamKey = std::move(key);
  EnqueueControlTask(
      "vendor_stream_event",
      [this, generation, event = std::move(event)]() mutable { RunMediaServerEventTask(generation, std::move(event)); },
      true);
}

void RtmpMediaServerHost::EnqueueLogEvent(uint64_t generation, int level, std::string file, int line,
                                          std::string function, std::string message) {
  RtmpMediaServerEvent event;
  event.kind = kLog;
  event.logLevel = level;
  event.logLine = line;
  event.logFile = std::move(file);
  event.logFunction = std::move(function);
  event.logMessage = std::move(message);
  EnqueueControlTask(
      "vendor_log_event",
      [this, generation, event = std::move(event)]() mutable { RunMediaServerEventTask(generation, std::move(event)); },
      false);
}

void RtmpMediaServerHost::EnqueuePacketEvent(uint64_t generation, RtmpMediaServerPacket packet) {
  RtmpMediaServerEvent event;
  event.kind = kPacket;
  event.packet = std::move(packet);
  EnqueueControlTask(
      "vendor_packet_event",
      [this, generation, event = std::move(event)]() mutable { RunMediaServerEventTask(generation, std::move(event)); },
      false);
}

void RtmpMediaServerHost::RunMediaServerEventTask(uint64_t generation, RtmpMediaServerEvent event) {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    if (generation == 0 || generation != generation_ || state_ != kRtmpHostRunning) return;
  }
  event.generation = generation;
  DeliverEvent(event);
}

void RtmpMediaServerHost::DeliverEvent(const RtmpMediaServerEvent& event) {
  EventCallback callback;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    if (event.generation != generation_) return;
    callback = eventCallback_;
  }
  if (callback) callback(event);
}

void RtmpMediaServerHost::DeliverLifecycleEvent(uint32_t kind, uint64_t generation, zephcc_result_e result,
                                                int32_t port) {
  RtmpMediaServerEvent event;
  event.kind = kind;
  event.generation = generation;
  event.result = result;
  event.port = port;
  DeliverEvent(event);
}

zephcc_result_e RtmpMediaServerHost::SetStreamEnabledAsync(const std::string& key, bool enabled, DoneCallback done) {
  if (key.empty()) return ZEPHCC_RESULT_INVALID_ARGUMENT;
  uint64_t generation;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    if (state_ != kRtmpHostRunning) return ZEPHCC_RESULT_BAD_STATE;
    generation = generation_;
  }
  auto task = [this, generation, key, enabled, done = std::move(done)] {
    zephcc_result_e result = ZEPHCC_RESULT_CANCELED;
    bool running = false;
    {
      std::lock_guard<std::mutex> lock(mutex_);
      running = generation != 0 && generation == generation_ && state_ == kRtmpHostRunning;
    }
    if (running) {
      const int rc = enabled ? ops_.AllowStream(key.c_str()) : ops_.DisableStream(key.c_str());
      result = rc == 0 ? ZEPHCC_RESULT_OK : ZEPHCC_RESULT_NOT_FOUND;
    }
    if (done) done(result);
  };
  return EnqueueControlTask(enabled ? "allow_stream" : "disable_stream", std::move(task), true)
             ? ZEPHCC_RESULT_OK
             : ZEPHCC_RESULT_BAD_STATE;
}

zephcc_result_e RtmpMediaServerHost::AllowStreamAsync(const std::string& key, DoneCallback done) {
  return SetStreamEnabledAsync(key, true, std::move(done));
}

zephcc_result_e RtmpMediaServerHost::DisableStreamAsync(const std::string& key, DoneCallback done) {
  return SetStreamEnabledAsync(key, false, std::move(done));
}

}  // namespace zephcastlane::rtmp
