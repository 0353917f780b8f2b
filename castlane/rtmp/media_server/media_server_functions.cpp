// The ten exported MediaServer_ functions, and the kit listeners for publish requests and
// log lines.

#include <map>
#include <string>

#include "rtmp/kit/event_poller_pool.h"
#include "rtmp/kit/kit_events.h"
#include "rtmp/kit/kit_logger.h"
#include "rtmp/kit/millisecond_clock.h"
#include "rtmp/kit/rtmp_server.h"
#include "rtmp/media_server/media_server.h"
#include "rtmp/media_server/media_server_lifecycle.h"
#include "rtmp/media_server/media_server_state.h"
#include "rtmp/media_server/stream_taps.h"

namespace zephcastlane::media_server {
namespace {

constexpr int kFirstPort = 1935;
constexpr int kLastPort = 65535;
constexpr const char* kStopping = "RTMP server is stopping";
constexpr const char* kRtmpOnly = "Only RTMP publishing is allowed";
constexpr const char* kBlocked = "This RTMP stream is blocked";
constexpr const char* kEventChannel = "EventChannel";

void OnPublishAuth(const kit::MediaInfo& info, kit::PublishAuthInvoker& invoker) {
  Globals& g = G();
  if (g.state.load(std::memory_order_acquire) != MediaServerState::Running) {
    invoker.refuse(kStopping);
    return;
  }
  if (info.schema != "rtmp") {
    invoker.refuse(kRtmpOnly);
    return;
  }
  const std::string key = MakeStreamKey(info.schema, StreamIdentity{info.vhost, info.app, info.stream});
  bool blocked = false;
  {
    std::lock_guard<std::mutex> lock(g.streamTableMutex);
    blocked = g.blockList.Contains(key);
  }
  if (blocked) {
    invoker.refuse(kBlocked);
    return;
  }
  invoker.accept({{"continue_push_ms", 0},
                  {"enable_hls", 0},
                  {"enable_hls_fmp4", 0},
                  {"enable_mp4", 0},
                  {"enable_rtsp", 1},
                  {"enable_rtmp", 1},
                  {"enable_ts", 0},
                  {"enable_fmp4", 0}});
}

void OnKitLog(const kit::LogContext& context) {
  CallbackScope scope;
  if (!scope.admitted()) return;
  Globals& g = G();
  MediaServerLogCallback fn;
  void* user;
  {
    std::lock_guard<std::mutex> lock(g.log.mutex);
    fn = g.log.fn;
    user = g.log.user;
  }
  if (fn != nullptr) {
    fn(context.level, context.file.c_str(), context.line, context.function.c_str(), context.message.c_str(), user);
  }
}

int InitializeLocked() {
  Globals& g = G();
  const MediaServerState state = g.state.load(std::memory_order_acquire);
  if (state == MediaServerState::Ready || state == MediaServerState::Running) return 0;
  if (state != MediaServerState::Uninitialized) return -1;
  SetCallbackDeliveryEnabled(true);
  bool eventPoolRestarted = false;
  bool workPoolRestarted = false;
  try {
    if (!g.kitEventsRegistered) {
      kit::ListenKitEvents({OnMediaChanged, OnPublishAuth, OnKitLog});
      g.kitEventsRegistered = true;
    }
    if (!g.kitEnvironmentInitialised) {
      kit::InitKitEnvironment(0, kit::kLogTrace);
      g.kitEnvironmentInitialised = true;
    } else {
      // A terminate removed the log channel and writer; the rest of the set-up stays.
      kit::Logger::Instance().add(std::make_shared<kit::EventChannel>(kEventChannel, kit::kLogTrace));
      kit::Logger::Instance().setWriter(std::make_shared<kit::AsyncLogWriter>());
    }
    kit::startMillisecondThread();
    eventPoolRestarted = true;
    kit::EventPollerPool::Instance().restart();
    workPoolRestarted = true;
    kit::WorkThreadPool::Instance().restart();
  } catch (...) {
    SetCallbackDeliveryEnabled(false);
    WaitForCallbacksIdle();
    if (eventPoolRestarted) kit::EventPollerPool::Instance().requestShutdown();
    if (workPoolRestarted) kit::WorkThreadPool::Instance().requestShutdown();
    if (eventPoolRestarted) kit::EventPollerPool::Instance().join();
    if (workPoolRestarted) kit::WorkThreadPool::Instance().join();
    kit::stopMillisecondThread();
    if (g.kitEnvironmentInitialised) {
      kit::Logger::Instance().setWriter(nullptr);
      kit::Logger::Instance().del(kEventChannel);
    }
    g.state.store(MediaServerState::Uninitialized, std::memory_order_release);
    return -1;
  }
  g.state.store(MediaServerState::Ready, std::memory_order_release);
  return 0;
}

template <typename Fn>
void SetSlot(CallbackSlot<Fn>& slot, Fn fn, void* user) {
  std::lock_guard<std::mutex> lock(slot.mutex);
  slot.fn = fn;
  slot.user = fn != nullptr ? user : nullptr;
}

}  // namespace
}  // namespace zephcastlane::media_server

using namespace zephcastlane::media_server;  // NOLINT: the flat C functions below

extern "C" {

int MediaServer_Initialize(void) {
  if (CallbackScope::InsideCallback()) return -1;
  if (auto pending = GetTerminateTask()) {
    if (WaitTerminateTask(pending, 0) != 0) return -1;
  }
  try {
    std::lock_guard<std::mutex> lock(G().apiMutex);
    return InitializeLocked();
  } catch (...) {
    return -1;
  }
}

void MediaServer_SetStreamChangedCallback(MediaServerStreamChangedCallback fn, void* user) {
  SetSlot(G().streamChanged, fn, user);
}

void MediaServer_SetLogCallback(MediaServerLogCallback fn, void* user) { SetSlot(G().log, fn, user); }

void MediaServer_SetPacketCallback(MediaServerPacketCallback fn, void* user) { SetSlot(G().packet, fn, user); }

int MediaServer_StartServer(void) {
  if (CallbackScope::InsideCallback()) return -1;
  Globals& g = G();
  try {
    std::lock_guard<std::mutex> lock(g.apiMutex);
    const MediaServerState state = g.state.load(std::memory_order_acquire);
    if (state == MediaServerState::Running) return 0;
    if (state != MediaServerState::Ready) return -1;
    g.state.store(MediaServerState::Running, std::memory_order_release);
    g.accepting.store(true);
    for (int port = kFirstPort; port <= kLastPort; ++port) {
      const uint16_t bound = zephcastlane::kit::RtmpServer::Start(static_cast<uint16_t>(port));
      if (bound != 0) {
        g.rtmpPort.store(bound);
        g.serverStarted = true;
        return 0;
      }
    }
    g.accepting.store(false);
    g.state.store(MediaServerState::Ready, std::memory_order_release);
    return -1;
  } catch (...) {
    return -1;
  }
}

int MediaServer_GetRtmpPort(int* port) {
  if (port == nullptr) return -1;
  const int current = G().rtmpPort.load();
  *port = current;
  return current > 0 ? 0 : -1;
}

int MediaServer_DisableStream(const char* stream_key) {
  Globals& g = G();
  if (stream_key == nullptr || stream_key[0] == '\0' ||
      g.state.load(std::memory_order_acquire) != MediaServerState::Running) {
    return -1;
  }
  const std::string key(stream_key);
  StreamIdentity identity;
  {
    std::lock_guard<std::mutex> lock(g.streamTableMutex);
    auto found = g.streams.find(key);
    if (found == g.streams.end()) return -1;
    identity = found->second;
    g.blockList.Insert(key);
  }
  auto source = zephcastlane::kit::MediaSourceRegistry::Instance().find(
      {"rtmp", identity.vhost, identity.app, identity.stream});
  return source && source->close() ? 0 : -1;
}

int MediaServer_AllowStream(const char* stream_key) {
  if (stream_key == nullptr || stream_key[0] == '\0') return -1;
  Globals& g = G();
  std::lock_guard<std::mutex> lock(g.streamTableMutex);
  if (!g.blockList.Contains(stream_key)) return -1;
  g.blockList.Erase(stream_key);
  return 0;
}

int MediaServer_StopServer(void) {
  if (CallbackScope::InsideCallback()) return -1;
  try {
    std::lock_guard<std::mutex> lock(G().apiMutex);
    return StopServerLocked();
  } catch (...) {
    return -1;
  }
}

int MediaServer_Terminate(int timeout_ms) {
  if (CallbackScope::InsideCallback()) return -1;
  if (timeout_ms > 0) {
    auto task = GetOrStartTerminateTask();
    return task ? WaitTerminateTask(task, timeout_ms) : -1;
  }
  if (auto pending = GetTerminateTask()) return WaitTerminateTask(pending, 0);
  try {
    std::lock_guard<std::mutex> lock(G().apiMutex);
    return TerminateLocked();
  } catch (...) {
    return -1;
  }
}

}  // extern "C"
