#include "rtmp/media_server/media_server_lifecycle.h"

#include <chrono>
#include <vector>

#include "rtmp/kit/event_poller_pool.h"
#include "rtmp/kit/kit_logger.h"
#include "rtmp/kit/millisecond_clock.h"
#include "rtmp/kit/rtmp_server.h"
#include "rtmp/media_server/stream_taps.h"

namespace zephcastlane::media_server {
namespace {

void RunTerminateTask(const std::shared_ptr<TerminateTask>& task) {
  int result = -1;
  try {
    std::lock_guard<std::mutex> lock(G().apiMutex);
    result = TerminateLocked();
  } catch (...) {
    result = -1;
  }
  {
    std::lock_guard<std::mutex> lock(task->mutex);
    task->result = result;
    task->done = true;
  }
  task->done_cv.notify_all();
}

void ClearTables(bool blockListToo) {
  Globals& g = G();
  std::lock_guard<std::mutex> lock(g.streamTableMutex);
  g.streams.clear();
  if (blockListToo) g.blockList = zephcc::core::BoundedKeySet(kBlockListCapacity);
  g.generations.clear();
}

}  // namespace

void WaitForKitIdle() {
  kit::EventPollerPool& events = kit::EventPollerPool::Instance();
  kit::WorkThreadPool& work = kit::WorkThreadPool::Instance();
  for (;;) {
    const uint64_t a = events.activityEpoch();
    const uint64_t b = work.activityEpoch();
    events.waitForIdle();
    work.waitForIdle();
    if (events.isIdle() && work.isIdle() && events.activityEpoch() == a && work.activityEpoch() == b) return;
  }
}

void ClearCallbacks() {
  Globals& g = G();
  {
    std::lock_guard<std::mutex> lock(g.streamChanged.mutex);
    g.streamChanged.fn = nullptr;
    g.streamChanged.user = nullptr;
  }
  {
    std::lock_guard<std::mutex> lock(g.log.mutex);
    g.log.fn = nullptr;
    g.log.user = nullptr;
  }
  {
    std::lock_guard<std::mutex> lock(g.packet.mutex);
    g.packet.fn = nullptr;
    g.packet.user = nullptr;
  }
}

int StopServerLocked() {
  Globals& g = G();
  switch (g.state.load(std::memory_order_acquire)) {
    case MediaServerState::Uninitialized:
      return 0;
    case MediaServerState::Ready:
      WaitForCallbacksIdle();
      return 0;
    case MediaServerState::Stopping:
    case MediaServerState::Terminating:
      return -1;
    case MediaServerState::Running:
      break;
  }
  g.state.store(MediaServerState::Stopping, std::memory_order_release);
  g.accepting.store(false);
  {
    std::lock_guard<std::mutex> lock(g.streamTableMutex);
    g.generations.clear();  // every registration is stale from here on
  }
  RemoveAllStreamTaps();
  if (g.serverStarted) kit::RtmpServer::StopAll();
  g.serverStarted = false;
  g.rtmpPort.store(0);
  WaitForKitIdle();
  std::vector<std::string> keys;
  {
    std::lock_guard<std::mutex> lock(g.streamTableMutex);
    for (const auto& entry : g.streams) keys.push_back(entry.first);
    g.streams.clear();
    g.generations.clear();
  }
  for (const std::string& key : keys) NotifyStreamChanged(0, key);
  WaitForCallbacksIdle();
  g.state.store(MediaServerState::Ready, std::memory_order_release);
  return 0;
}

int ShutdownKitLocked() {
  Globals& g = G();
  g.accepting.store(false);
  SetCallbackDeliveryEnabled(false);
  WaitForCallbacksIdle();
  RemoveAllStreamTaps();
  WaitForKitIdle();
  kit::EventPollerPool::Instance().requestShutdown();
  kit::WorkThreadPool::Instance().requestShutdown();
  kit::EventPollerPool::Instance().join();
  kit::WorkThreadPool::Instance().join();
  kit::stopMillisecondThread();
  kit::Logger::Instance().setWriter(nullptr);  // flushes and joins the writer thread
  kit::Logger::Instance().del("EventChannel");
  ClearCallbacks();
  ClearTables(true);
  g.serverStarted = false;
  g.rtmpPort.store(0);
  g.state.store(MediaServerState::Uninitialized, std::memory_order_release);
  return 0;
}

int TerminateLocked() {
  Globals& g = G();
  switch (g.state.load(std::memory_order_acquire)) {
    case MediaServerState::Uninitialized:
      SetCallbackDeliveryEnabled(false);
      WaitForCallbacksIdle();
      kit::stopMillisecondThread();
      ClearCallbacks();
      ClearTables(true);
      return 0;
    case MediaServerState::Running:
      if (StopServerLocked() != 0) return -1;
      [[fallthrough]];
    case MediaServerState::Ready:
    case MediaServerState::Terminating:
      g.state.store(MediaServerState::Terminating, std::memory_order_release);
      return ShutdownKitLocked();
    case MediaServerState::Stopping:
      return -1;
  }
  return -1;
}

std::shared_ptr<TerminateTask> GetTerminateTask() {
  Globals& g = G();
  std::lock_guard<std::mutex> lock(g.taskMutex);
  return g.pendingTerminate;
}

std::shared_ptr<TerminateTask> GetOrStartTerminateTask() {
  Globals& g = G();
  std::lock_guard<std::mutex> lock(g.taskMutex);
  if (g.pendingTerminate) return g.pendingTerminate;
  auto task = std::make_shared<TerminateTask>();
  try {
    task->worker = std::thread([task] { RunTerminateTask(task); });
  } catch (...) {
    return nullptr;
  }
  g.pendingTerminate = task;
  return task;
}

int WaitTerminateTask(const std::shared_ptr<TerminateTask>& task, int limitMs) {
  int result = -1;
  {
    std::unique_lock<std::mutex> lock(task->mutex);
    auto done = [&task] { return task->done; };
    if (limitMs <= 0) {
      task->done_cv.wait(lock, done);
    } else if (!task->done_cv.wait_for(lock, std::chrono::milliseconds(limitMs), done)) {
      // Still running: it stays pending, joinable, and is collected by the next waiter.
      return -1;
    }
    result = task->result;
  }
  Globals& g = G();
  std::thread worker;
  {
    std::lock_guard<std::mutex> lock(g.taskMutex);
    if (g.pendingTerminate == task) {
      worker = std::move(task->worker);
      g.pendingTerminate.reset();
    }
  }
  if (worker.joinable()) worker.join();
  return result;
}

int CollectPendingTerminate() {
  std::shared_ptr<TerminateTask> task = GetTerminateTask();
  return task ? WaitTerminateTask(task, 0) : 0;
}

}  // namespace zephcastlane::media_server
