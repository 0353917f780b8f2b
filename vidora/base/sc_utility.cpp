// The utility layer: optional log file, the keep-alive job, and SCLog with its routes.
#include <atomic>
#include <cstdarg>
#include <cstring>
#include <memory>
#include <mutex>

#include "base/XLogSystem.h"
#include "base/export_guard.h"
#include "base/utility_state.h"
#include "base/xformat.h"
#include "base/xmemory.h"
#include "vidora/sc_utility.h"

namespace {

constexpr int kLogDirectorySize = 8192;
constexpr int kMessageBufferSize = 8192;
constexpr char kLogFileName[] = "sclog.txt";
constexpr char kKeepAliveName[] = "global run";
constexpr uint32_t kKeepAliveWaitMs = 1000;
constexpr char kPlatformName[] = "Linux";

enum LogFileSetting { kNoLogFile = 0, kOneFile = 1, kFilePerStart = 2 };

struct UtilityState {
  // Guards the log routes: SCLog, the callback, the log system and the semaphore record.
  // Recursive, so a callback may log again on its own thread.
  std::recursive_mutex log_mutex;
  std::unique_ptr<XLogSystem> log_system;
  SCLogCallback log_callback = nullptr;
  std::unique_ptr<SCLogRecord> log_record;
  std::atomic<bool> callback_sem_enabled{false};

  std::mutex settings_mutex;  // guards the file settings and the keep-alive handles
  int log_mode = kNoLogFile;
  char log_directory[kLogDirectorySize] = {};
  SCSemaphore* keep_alive_semaphore = nullptr;
  SCThread* keep_alive = nullptr;
};

UtilityState& State() {
  static UtilityState state;
  return state;
}

// Holds one worker of the process-wide pool from start to stop.
void RunKeepAlive(void* semaphore, void*) {
  auto* handle = static_cast<SCSemaphore*>(semaphore);
  while (handle && SCSemaphore_WaitTimeout(handle, kKeepAliveWaitMs) == 1) {
  }
}

XLogSystem::LogLevel ToLogSystemLevel(int32_t level) {
  if (level == 0) return XLogSystem::kInfo;
  if (level == 1) return XLogSystem::kWarning;
  return XLogSystem::kError;
}

}  // namespace

bool IsCallbackSemEnabled() {
  return State().callback_sem_enabled;
}

SCThread* InitializeUtility() {
  return vidora::base::GuardExport<SCThread*>(nullptr, [&]() -> SCThread* {
    UtilityState& state = State();
    std::unique_ptr<XLogSystem> log_system;
    {
      std::lock_guard lock(state.settings_mutex);
      // A second start without a stop would strand the first keep-alive job, and the stop
      // would then wait for it for good.
      if (state.keep_alive) return state.keep_alive;
      if (state.log_mode == kFilePerStart || state.log_mode == kOneFile) {
        const auto mode =
            state.log_mode == kFilePerStart ? XLogSystem::kTimestampedName : XLogSystem::kFixedName;
        log_system = std::make_unique<XLogSystem>(mode, XPath(state.log_directory), kLogFileName);
      }
    }
    {
      std::lock_guard lock(state.log_mutex);
      state.log_system = std::move(log_system);
    }
    std::lock_guard lock(state.settings_mutex);
    state.keep_alive_semaphore = SCSemaphore_Create(0);
    state.keep_alive =
        SCThread_Create(RunKeepAlive, state.keep_alive_semaphore, nullptr, kKeepAliveName);
    return state.keep_alive;
  });
}

void TerminateUtility() {
  vidora::base::GuardExport([&] {
    UtilityState& state = State();
    {
      std::lock_guard lock(state.settings_mutex);
      SCSemaphore_Post(state.keep_alive_semaphore);
      SCThread_Destroy(state.keep_alive);
      state.keep_alive = nullptr;
    }
    SCThread_Terminate();
    {
      std::lock_guard lock(state.settings_mutex);
      SCSemaphore_Destroy(state.keep_alive_semaphore);
      state.keep_alive_semaphore = nullptr;
    }
    std::unique_ptr<XLogSystem> log_system;
    {
      std::lock_guard lock(state.log_mutex);
      state.log_callback = nullptr;
      log_system = std::move(state.log_system);
    }
    log_system.reset();
  });
}

int32_t SCLog(int32_t level, const char* format, ...) {
  char message[kMessageBufferSize] = {};
  if (format) {
    va_list arguments;
    va_start(arguments, format);
    xvsnprintf(message, sizeof message, format, arguments);
    va_end(arguments);
  }
  return vidora::base::GuardExport<int32_t>(-1, [&]() -> int32_t {
    UtilityState& state = State();
    std::lock_guard lock(state.log_mutex);
    if (state.log_system) state.log_system->Log(ToLogSystemLevel(level), message);
    if (state.log_record) {
      // Hand the message to the host thread and wait until it has read it.
      SCLogRecord& record = *state.log_record;
      record.level = level;
      record.text = message;
      SCSemaphore_Post(record.ready);
      SCSemaphore_Wait(record.done);
      record.text = nullptr;
    } else if (state.log_callback) {
      state.log_callback(level, message);
    }
    return 0;
  });
}

void SetLogCallback(SCLogCallback callback) {
  vidora::base::GuardExport([&] {
    UtilityState& state = State();
    std::lock_guard lock(state.log_mutex);
    state.log_callback = callback;
  });
}

SCLogRecord* GetLogSem() {
  return vidora::base::GuardExport<SCLogRecord*>(nullptr, [&]() -> SCLogRecord* {
    UtilityState& state = State();
    std::lock_guard lock(state.log_mutex);
    return state.log_record.get();
  });
}

void EnableCallbackSem(int32_t enable) {
  vidora::base::GuardExport([&] {
    UtilityState& state = State();
    // Under the log lock: a message being handed over finishes before its record goes away.
    std::lock_guard lock(state.log_mutex);
    state.callback_sem_enabled = enable != 0;
    if (enable && !state.log_record) {
      auto record = std::make_unique<SCLogRecord>();
      record->ready = SCSemaphore_Create(0);
      record->done = SCSemaphore_Create(0);
      record->text = nullptr;
      record->level = 0;
      state.log_record = std::move(record);
    } else if (!enable && state.log_record) {
      SCSemaphore_Destroy(state.log_record->ready);
      SCSemaphore_Destroy(state.log_record->done);
      state.log_record.reset();
    }
  });
}

int32_t EnableLogFile(int32_t mode, const char* directory) {
  return vidora::base::GuardExport<int32_t>(-1, [&]() -> int32_t {
    UtilityState& state = State();
    std::lock_guard lock(state.settings_mutex);
    state.log_mode = mode;
    std::memset(state.log_directory, 0, sizeof state.log_directory);
    if (directory) std::strncpy(state.log_directory, directory, sizeof state.log_directory - 1);
    return 1;
  });
}

const char* GetLogLevelName(uint32_t level) {
  return vidora::base::GuardExport<const char*>(nullptr, [&]() -> const char* {
    static constexpr const char* kNames[] = {"INFO", "WARNING", "ERROR", "CRITICAL"};
    return kNames[level < 3 ? level : 3];
  });
}

const char* GetLogLevelNameStandard(uint32_t level) {
  return vidora::base::GuardExport<const char*>(nullptr, [&]() -> const char* {
    static constexpr const char* kNames[] = {"INFO     ", "WARNING  ", "ERROR    ", "CRITICAL "};
    return kNames[level < 3 ? level : 3];
  });
}

void* Memset(void* buffer, int32_t fill, int32_t count) {
  return vidora::base::GuardExport<void*>(nullptr, [&]() -> void* {
    if (!buffer || count <= 0) return buffer;
    return xmemset(buffer, fill, static_cast<size_t>(count));
  });
}

void* Memcopy(void* destination, const void* source, int32_t count) {
  return vidora::base::GuardExport<void*>(nullptr, [&]() -> void* {
    if (!destination || !source || count <= 0) return destination;
    return xmemcpy(destination, source, static_cast<size_t>(count));
  });
}

const char* GetPlatformName() {
  return vidora::base::GuardExport<const char*>(nullptr, [&]() -> const char* {
    return kPlatformName;
  });
}
