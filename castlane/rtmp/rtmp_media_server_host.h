#ifndef CASTLANE_RTMP_RTMP_MEDIA_SERVER_HOST_H
#define CASTLANE_RTMP_RTMP_MEDIA_SERVER_HOST_H

#include <pthread.h>

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <thread>

#include "rtmp/rtmp_media_server_ops.h"
#include "rtmp/rtmp_service_runtime.h"

namespace zephcastlane::rtmp {

enum RtmpMediaServerEventKind : uint32_t {
  kServerStarted = 0,
  kStreamChanged = 1,
  kPacket = 2,
  kLog = 3,
  kStartFailed = 4,
  kStopped = 5,
};

struct RtmpCallbackRegistration;

// The RTMP ingest's only way to the media server. It starts the server on its own control
// thread, learns its port, reports "started", "start failed" and "stopped" as host events,
// turns the media server's callbacks into control-thread tasks, and stops and terminates the
// server. Only one host of the process holds the media server at a time. Every start has a
// generation; work of an older generation is dropped.
//
// Lock order: a callback registration's mutex before the host's mutex; the host never takes
// another mutex while holding its own. Destroy the host on a thread other than its control
// thread.
class RtmpMediaServerHost {
 public:
  using EventCallback = std::function<void(const RtmpMediaServerEvent& event)>;
  using LogCallback = std::function<void(zephcc_log_level_e level, const std::string& line)>;
  using DoneCallback = std::function<void(zephcc_result_e result)>;

  RtmpMediaServerHost();
  explicit RtmpMediaServerHost(const RtmpMediaServerOps& ops);
  ~RtmpMediaServerHost();
  RtmpMediaServerHost(const RtmpMediaServerHost&) = delete;
  RtmpMediaServerHost& operator=(const RtmpMediaServerHost&) = delete;

  zephcc_result_e StartAsync(EventCallback eventCallback, bool packets, LogCallback logCallback);
  // Always 0; off the control thread it returns once the server is stopped and the thread ended.
  zephcc_result_e Stop();
  RtmpHostStatus GetStatus();

  // Control-thread work of the owner: 0 queued (or run), 1 bad arguments, 9 not running.
  zephcc_result_e PostControlTask(const char* name, std::function<void()> fn);
  zephcc_result_e PostTimedControlTask(const char* name, int64_t delayMs, std::function<void()> fn);
  // Runs fn on the control thread and waits (inline on the control thread itself); 100
  // when fn threw.
  zephcc_result_e InvokeControlTask(const char* name, std::function<void()> fn);
  void Trace(int level, const char* stage, const char* phase, uint64_t taskId = 0,
             const char* taskName = nullptr, const std::string& detail = std::string());

  // 0 queued, 1 empty key, 9 not running. `done` runs on the control thread with 0, 8 (the
  // media server refused) or 6 (the host stopped or restarted meanwhile).
  zephcc_result_e SetStreamEnabledAsync(const std::string& key, bool enabled, DoneCallback done);
  zephcc_result_e AllowStreamAsync(const std::string& key, DoneCallback done);
  zephcc_result_e DisableStreamAsync(const std::string& key, DoneCallback done);

  // Called by the media-server callbacks through their registration.
  void EnqueueStreamEvent(uint64_t generation, bool online, std::string key);
  void EnqueueLogEvent(uint64_t generation, int level, std::string file, int line, std::string function,
                       std::string message);
  void EnqueuePacketEvent(uint64_t generation, RtmpMediaServerPacket packet);

 private:
  struct ControlTask {
    uint64_t id = 0;
    std::string name;
    std::function<void()> fn;
    bool traced = false;
  };

  // Control thread.
  bool EnqueueControlTask(const char* name, std::function<void()> fn, bool traced, uint64_t* id = nullptr);
  bool EnqueueTimedControlTask(const char* name, uint64_t delayMs, std::function<void()> fn, uint64_t* id = nullptr);
  bool StartControlThread();
  void JoinControlThread();
  void RunControlLoop();
  uint64_t NextTaskIdLocked();
  bool IsControlThreadLocked() const;

  // Start and clean-up.
  void RunServiceStart(uint64_t generation);
  void CleanupMediaServer(uint64_t generation, RtmpHostState finalState, zephcc_result_e result, bool report);
  void RunStopBarrier(uint64_t generation);
  void SetStateForGeneration(uint64_t generation, RtmpHostState state, zephcc_result_e result, int32_t port);
  bool IsGenerationInState(uint64_t generation, RtmpHostState state);
  void DeactivateCallbackRegistration();
  void FailStart(uint64_t generation);
  // A media-server step: blockingStage shows it while the call runs.
  void BeginStage(int level, const char* stage);
  void EndStage(int level, const char* stage, const std::string& detail = std::string());

  // Events.
  void DeliverEvent(const RtmpMediaServerEvent& event);
  // ServerStarted, StartFailed or Stopped of a start.
  void DeliverLifecycleEvent(uint32_t kind, uint64_t generation, zephcc_result_e result, int32_t port = 0);
  void RunMediaServerEventTask(uint64_t generation, RtmpMediaServerEvent event);

  const RtmpMediaServerOps ops_;

  std::mutex mutex_;
  std::condition_variable wake_;
  RtmpHostState state_ = kRtmpHostIdle;
  uint64_t generation_ = 0;
  zephcc_result_e lastResult_ = ZEPHCC_RESULT_OK;
  int32_t boundPort_ = 0;
  EventCallback eventCallback_;
  LogCallback logCallback_;
  RtmpCallbackRegistration* registration_ = nullptr;  // not owned; lives for the process
  bool packetsEnabled_ = false;
  bool initialized_ = false;    // control thread only
  bool serverStarted_ = false;  // control thread only

  std::deque<ControlTask> tasks_;
  std::multimap<std::chrono::steady_clock::time_point, ControlTask> timedTasks_;
  std::thread controlThread_;
  std::thread::id controlThreadId_;
  pthread_t controlNativeThread_ = pthread_t();  // for the trace lines
  bool controlRunning_ = false;
  bool exitRequested_ = false;
  uint64_t lastTaskId_ = 0;
  uint64_t currentTaskId_ = 0;
  std::string currentTaskName_;
  std::string blockingStage_;
};

}  // namespace zephcastlane::rtmp

#endif  // CASTLANE_RTMP_RTMP_MEDIA_SERVER_HOST_H
