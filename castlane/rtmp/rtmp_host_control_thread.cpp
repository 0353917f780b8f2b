// The host's control thread: named tasks, immediate and timed, run one at a time; the
// diagnostic trace line of every step.

#include <pthread.h>

#include <cstdint>
#include <future>
#include <locale>
#include <sstream>

#include "rtmp/rtmp_media_server_host.h"

namespace zephcastlane::rtmp {
namespace {

// A thread as its native handle, written as a pointer; no thread is the null pointer.
std::string ThreadText(pthread_t thread) {
  std::ostringstream out;
  out.imbue(std::locale::classic());
  out << "0x" << std::hex << static_cast<uintptr_t>(thread);
  return out.str();
}

}  // namespace

uint64_t RtmpMediaServerHost::NextTaskIdLocked() {
  lastTaskId_ = lastTaskId_ == UINT64_MAX ? 1 : lastTaskId_ + 1;
  return lastTaskId_;
}

bool RtmpMediaServerHost::IsControlThreadLocked() const {
  return std::this_thread::get_id() == controlThreadId_;
}

bool RtmpMediaServerHost::EnqueueControlTask(const char* name, std::function<void()> fn, bool traced, uint64_t* id) {
  uint64_t taskId = 0;
  std::string taskName = name != nullptr ? name : "unnamed";
  {
    std::lock_guard<std::mutex> lock(mutex_);
    if (!controlRunning_ || exitRequested_) return false;
    taskId = NextTaskIdLocked();
    tasks_.push_back(ControlTask{taskId, taskName, std::move(fn), traced});
    if (id != nullptr) *id = taskId;
  }
  wake_.notify_one();
  if (traced) Trace(0, "control_task", "queued", taskId, taskName.c_str());
  return true;
}

bool RtmpMediaServerHost::EnqueueTimedControlTask(const char* name, uint64_t delayMs, std::function<void()> fn,
                                                  uint64_t* id) {
  uint64_t taskId = 0;
  std::string taskName = name != nullptr ? name : "unnamed";
  {
    std::lock_guard<std::mutex> lock(mutex_);
    if (!controlRunning_ || exitRequested_) return false;
    taskId = NextTaskIdLocked();
    ControlTask task{taskId, taskName, std::move(fn), true};
    if (delayMs > 0) {
      timedTasks_.emplace(std::chrono::steady_clock::now() + std::chrono::milliseconds(delayMs), std::move(task));
    } else {
      tasks_.push_back(std::move(task));
    }
    if (id != nullptr) *id = taskId;
  }
  wake_.notify_one();
  Trace(0, "control_task", "timed_queued", taskId, taskName.c_str(), "delay_ms=" + std::to_string(delayMs));
  return true;
}

zephcc_result_e RtmpMediaServerHost::PostControlTask(const char* name, std::function<void()> fn) {
  if (name == nullptr || name[0] == '\0' || !fn) return ZEPHCC_RESULT_INVALID_ARGUMENT;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    if (state_ != kRtmpHostRunning) return ZEPHCC_RESULT_BAD_STATE;
  }
  return EnqueueControlTask(name, std::move(fn), true) ? ZEPHCC_RESULT_OK : ZEPHCC_RESULT_BAD_STATE;
}

zephcc_result_e RtmpMediaServerHost::PostTimedControlTask(const char* name, int64_t delayMs, std::function<void()> fn) {
  if (name == nullptr || name[0] == '\0' || !fn || delayMs < 0) return ZEPHCC_RESULT_INVALID_ARGUMENT;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    if (state_ != kRtmpHostRunning) return ZEPHCC_RESULT_BAD_STATE;
  }
  return EnqueueTimedControlTask(name, static_cast<uint64_t>(delayMs), std::move(fn)) ? ZEPHCC_RESULT_OK
                                                                                      : ZEPHCC_RESULT_BAD_STATE;
}

zephcc_result_e RtmpMediaServerHost::InvokeControlTask(const char* name, std::function<void()> fn) {
  if (name == nullptr || name[0] == '\0' || !fn) return ZEPHCC_RESULT_INVALID_ARGUMENT;
  uint64_t inlineId = 0;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    if (state_ != kRtmpHostRunning || !controlRunning_ || exitRequested_) return ZEPHCC_RESULT_BAD_STATE;
    if (IsControlThreadLocked()) inlineId = NextTaskIdLocked();
  }
  if (inlineId != 0) {
    Trace(0, "invoke_control.inline", "begin", inlineId, name);
    try {
      fn();
    } catch (...) {
      Trace(3, "invoke_control.inline", "exception", inlineId, name);
      return ZEPHCC_RESULT_INTERNAL_ERROR;
    }
    Trace(0, "invoke_control.inline", "end", inlineId, name);
    return ZEPHCC_RESULT_OK;
  }
  auto result = std::make_shared<std::promise<zephcc_result_e>>();
  std::future<zephcc_result_e> answer = result->get_future();
  uint64_t id = 0;
  const bool queued = EnqueueControlTask(
      name,
      [fn = std::move(fn), result] {
        try {
          fn();
          result->set_value(ZEPHCC_RESULT_OK);
        } catch (...) {
          result->set_value(ZEPHCC_RESULT_INTERNAL_ERROR);
        }
      },
      true, &id);
  if (!queued) return ZEPHCC_RESULT_BAD_STATE;
  Trace(1, "invoke_control.wait", "begin", id, name);
  const zephcc_result_e code = answer.get();
  Trace(1, "invoke_control.wait", "end", id, name, "result=" + std::to_string(code));
  return code;
}

bool RtmpMediaServerHost::StartControlThread() {
  std::thread previous;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    if (controlRunning_) return true;
    previous = std::move(controlThread_);
  }
  if (previous.joinable()) {
    Trace(1, "control_thread.reap_previous", "join_begin");
    previous.join();
    Trace(1, "control_thread.reap_previous", "join_end");
  }
  std::lock_guard<std::mutex> lock(mutex_);
  controlRunning_ = true;
  exitRequested_ = false;
  try {
    // The new thread's first step takes this lock, so it starts once we unlock.
    controlThread_ = std::thread([this] { RunControlLoop(); });
  } catch (...) {
    controlRunning_ = false;
    exitRequested_ = false;
    return false;
  }
  return true;
}

void RtmpMediaServerHost::JoinControlThread() {
  std::unique_lock<std::mutex> lock(mutex_);
  exitRequested_ = true;
  if (controlThread_.joinable() && controlThread_.get_id() != std::this_thread::get_id()) {
    std::thread thread = std::move(controlThread_);
    lock.unlock();
    wake_.notify_all();
    Trace(1, "control_thread.join", "join_begin");
    thread.join();
    Trace(1, "control_thread.join", "join_end");
    return;
  }
  const bool otherRuns = controlRunning_ && controlThreadId_ != std::this_thread::get_id();
  lock.unlock();
  wake_.notify_all();
  if (!otherRuns) {
    Trace(0, "control_thread.join", "not_needed");
    return;
  }
  Trace(1, "control_thread.join", "wait_other_begin");
  lock.lock();
  wake_.wait(lock, [this] { return !controlRunning_; });
  lock.unlock();
  Trace(1, "control_thread.join", "wait_other_end");
}

void RtmpMediaServerHost::RunControlLoop() {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    controlThreadId_ = std::this_thread::get_id();
    controlNativeThread_ = pthread_self();
  }
  pthread_setname_np(pthread_self(), "rtmp control");
  Trace(1, "control_thread.loop", "start");
  for (;;) {
    ControlTask task;
    {
      std::unique_lock<std::mutex> lock(mutex_);
      for (;;) {
        if (!tasks_.empty()) {
          task = std::move(tasks_.front());
          tasks_.pop_front();
          break;
        }
        if (exitRequested_) {
          timedTasks_.clear();  // dropped unrun
          break;
        }
        if (!timedTasks_.empty()) {
          const auto due = timedTasks_.begin()->first;
          if (std::chrono::steady_clock::now() >= due) {
            task = std::move(timedTasks_.begin()->second);
            timedTasks_.erase(timedTasks_.begin());
            break;
          }
          wake_.wait_until(lock, due);
        } else {
          wake_.wait(lock);
        }
      }
      if (task.id == 0) break;
      currentTaskId_ = task.id;
      currentTaskName_ = task.name;
    }
    if (task.traced) Trace(0, "control_task", "begin", task.id, task.name.c_str());
    bool threw = false;
    try {
      if (!task.fn) throw std::bad_function_call();
      task.fn();
    } catch (...) {
      threw = true;
    }
    task.fn = nullptr;  // owned arguments go before the next task
    {
      std::lock_guard<std::mutex> lock(mutex_);
      if (currentTaskId_ == task.id) {
        currentTaskId_ = 0;
        currentTaskName_.clear();
        blockingStage_.clear();
      }
    }
    if (task.traced) Trace(threw ? 3 : 0, "control_task", threw ? "exception" : "end", task.id, task.name.c_str());
  }
  Trace(1, "control_thread.loop", "exit_begin");
  {
    std::lock_guard<std::mutex> lock(mutex_);
    controlRunning_ = false;
    controlThreadId_ = std::thread::id();
    controlNativeThread_ = pthread_t();
    currentTaskId_ = 0;
    currentTaskName_.clear();
    blockingStage_.clear();
  }
  wake_.notify_all();
  Trace(1, "control_thread.loop", "exit_end");
}

void RtmpMediaServerHost::Trace(int level, const char* stage, const char* phase, uint64_t taskId,
                                const char* taskName, const std::string& detail) {
  try {
    LogCallback callback;
    uint64_t generation;
    RtmpHostState state;
    size_t queued;
    size_t timed;
    uint64_t currentId;
    std::string currentName;
    std::string blocking;
    pthread_t controlId;
    bool running;
    bool exiting;
    {
      std::lock_guard<std::mutex> lock(mutex_);
      if (!logCallback_) return;
      callback = logCallback_;
      generation = generation_;
      state = state_;
      queued = tasks_.size();
      timed = timedTasks_.size();
      currentId = currentTaskId_;
      currentName = currentTaskName_;
      blocking = blockingStage_;
      controlId = controlNativeThread_;
      running = controlRunning_;
      exiting = exitRequested_;
    }
    std::ostringstream line;
    line.imbue(std::locale::classic());
    line << "[RTMP_DIAG] stage=" << (stage != nullptr ? stage : "unknown")
         << " phase=" << (phase != nullptr ? phase : "unknown") << " generation=" << generation
         << " state=" << static_cast<uint32_t>(state) << " task_id=" << taskId
         << " task_name=" << (taskName != nullptr ? taskName : "none") << " queued=" << queued
         << " timed=" << timed << " current_task_id=" << currentId
         << " current_task_name=" << (currentName.empty() ? "none" : currentName)
         << " blocking_stage=" << (blocking.empty() ? "none" : blocking)
         << " caller_thread=" << ThreadText(pthread_self())
         << " control_thread=" << ThreadText(controlId) << " control_running=" << (running ? 1 : 0)
         << " exit_requested=" << (exiting ? 1 : 0);
    if (!detail.empty()) line << ' ' << detail;
    callback(static_cast<zephcc_log_level_e>(level), line.str());
  } catch (...) {
    // A trace never fails its caller.
  }
}

}  // namespace zephcastlane::rtmp
