#ifndef CASTLANE_RTMP_MEDIA_SERVER_MEDIA_SERVER_STATE_H
#define CASTLANE_RTMP_MEDIA_SERVER_MEDIA_SERVER_STATE_H

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "core/records/bounded_key_set.h"
#include "rtmp/kit/media_source.h"
#include "rtmp/kit/media_track.h"
#include "rtmp/media_server/media_server.h"

// The process-wide state behind the MediaServer_ functions. Everything here is created on
// first use and never destroyed, so kit threads that still run during process exit find it.
namespace zephcastlane::media_server {

enum class MediaServerState : int32_t { Uninitialized = 0, Ready = 1, Running = 2, Stopping = 3, Terminating = 4 };

// The kit's names of one published stream.
struct StreamIdentity {
  std::string vhost;
  std::string app;
  std::string stream;
};

// One attached track: the delegate that feeds its frames to the packet callback.
struct StreamTap {
  kit::MediaTrack::Ptr track;
  uint64_t delegate = 0;
  int mediaKind = 0;
  int kitCodec = -1;
};

struct TerminateTask {
  std::mutex mutex;
  std::condition_variable done_cv;
  bool done = false;
  int result = -1;
  std::thread worker;
};

template <typename Fn>
struct CallbackSlot {
  std::mutex mutex;
  Fn fn = nullptr;
  void* user = nullptr;
};

// Blocked stream keys; the newest ones win when a peer floods refusals.
inline constexpr size_t kBlockListCapacity = 4096;

struct Globals {
  std::atomic<MediaServerState> state{MediaServerState::Uninitialized};
  std::atomic<bool> accepting{false};
  std::atomic<int> rtmpPort{0};
  std::mutex apiMutex;
  bool serverStarted = false;  // under apiMutex
  bool kitEventsRegistered = false;
  bool kitEnvironmentInitialised = false;

  CallbackSlot<MediaServerStreamChangedCallback> streamChanged;
  CallbackSlot<MediaServerLogCallback> log;
  CallbackSlot<MediaServerPacketCallback> packet;

  // Callback gate: admits deliveries and lets stop and terminate wait for those in flight.
  std::mutex gateMutex;
  std::condition_variable gateIdle;
  bool deliveryEnabled = false;
  uint64_t activeDeliveries = 0;

  std::mutex streamTableMutex;
  std::map<std::string, StreamIdentity> streams;
  std::map<std::string, uint64_t> generations;
  zephcc::core::BoundedKeySet blockList{kBlockListCapacity};

  std::mutex tapMutex;
  std::map<std::string, std::vector<StreamTap>> taps;
  std::map<std::string, kit::DelayTask::Ptr> pollTimers;
  std::atomic<uint64_t> lastGeneration{0};

  std::mutex taskMutex;
  std::shared_ptr<TerminateTask> pendingTerminate;
};

Globals& G();

// Runs one callback delivery when the gate admits it.
class CallbackScope {
 public:
  CallbackScope();
  ~CallbackScope();
  CallbackScope(const CallbackScope&) = delete;
  CallbackScope& operator=(const CallbackScope&) = delete;
  bool admitted() const { return admitted_; }
  // True on a thread that is inside a delivery of this module.
  static bool InsideCallback();

 private:
  bool admitted_ = false;
};

void SetCallbackDeliveryEnabled(bool enabled);
void WaitForCallbacksIdle();

// "rtmp://vhost/app/stream".
std::string MakeStreamKey(const std::string& schema, const StreamIdentity& identity);

}  // namespace zephcastlane::media_server

#endif  // CASTLANE_RTMP_MEDIA_SERVER_MEDIA_SERVER_STATE_H
