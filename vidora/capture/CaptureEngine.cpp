#include "capture/CaptureEngine.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <cstddef>
#include <cstring>
#include <utility>

extern "C" {
#include <libavutil/pixfmt.h>
}

#include "base/export_guard.h"
#include "base/log_levels.h"

namespace vidora::capture {
namespace {

constexpr int kJobPoolWorkers = 10;

struct PixelFormatRow {
  int format;
  const char* name;
};

// Row order is part of the exported interface: hosts pass row indexes.
constexpr std::array<PixelFormatRow, 23> kPixelFormatTable{{
    {AV_PIX_FMT_NONE, "AUTO"},
    {AV_PIX_FMT_YUV420P, "YUV420P"},
    {AV_PIX_FMT_YUV422P, "YUV422P"},
    {AV_PIX_FMT_YUV444P, "YUV444P"},
    {AV_PIX_FMT_YUYV422, "YUYV422"},
    {AV_PIX_FMT_UYVY422, "UYVY422"},
    {AV_PIX_FMT_GRAY8, "GRAY8"},
    {AV_PIX_FMT_YUVJ420P, "YUVJ420P"},
    {AV_PIX_FMT_YUVJ422P, "YUVJ422P"},
    {AV_PIX_FMT_YUVJ444P, "YUVJ444P"},
    {AV_PIX_FMT_NV12, "NV12"},
    {AV_PIX_FMT_NV21, "NV21"},
    {AV_PIX_FMT_RGB24, "RGB24"},
    {AV_PIX_FMT_BGR24, "BGR24"},
    {AV_PIX_FMT_ARGB, "ARGB32"},
    {AV_PIX_FMT_RGBA, "RGBA32"},
    {AV_PIX_FMT_ABGR, "ABGR32"},
    {AV_PIX_FMT_BGRA, "BGRA32"},
    {AV_PIX_FMT_DXVA2_VLD, "HW_DXVA2"},
    {AV_PIX_FMT_CUDA, "HW_CUDA"},
    {AV_PIX_FMT_VIDEOTOOLBOX, "HW_VIDEOTOOLBOX"},
    {AV_PIX_FMT_MEDIACODEC, "HW_MEDIACODEC"},
    {AV_PIX_FMT_D3D11, "HW_D3D11"},
}};

struct EngineState {
  std::atomic<bool> initialised{false};
  std::recursive_mutex globalLock;
  std::recursive_mutex hardwareLock;
  SCThreadPool* jobPool = nullptr;  // guarded by globalLock
  std::atomic<int64_t> initialisingThread{-1};
  std::mutex filterLock;
  std::vector<int> filterList;  // guarded by filterLock
};

EngineState& State() {
  static EngineState state;
  return state;
}

const PixelFormatRow* RowOfFormat(int format) {
  auto it = std::find_if(kPixelFormatTable.begin(), kPixelFormatTable.end(),
                         [format](const PixelFormatRow& row) { return row.format == format; });
  return it == kPixelFormatTable.end() ? nullptr : &*it;
}

}  // namespace

void CaptureEngineStart() {
  EngineState& state = State();
  std::lock_guard lock(state.globalLock);
  if (state.initialised) return;
  state.jobPool = SCThreadPool_Create(kJobPoolWorkers);
  state.initialisingThread = static_cast<int64_t>(XThread::ThreadID());
  state.initialised = true;
}

void CaptureEngineStop() {
  EngineState& state = State();
  SCThreadPool* pool = nullptr;
  {
    std::lock_guard lock(state.globalLock);
    if (!state.initialised) return;
    state.initialised = false;
    state.initialisingThread = -1;
    pool = std::exchange(state.jobPool, nullptr);
  }
  // Outside the lock: the pool's last jobs (session deletions) may take it themselves.
  if (pool) SCThreadPool_Destory(pool);
}

bool CaptureEngineIsInitialised() { return State().initialised; }

std::recursive_mutex& CaptureEngineGlobalLock() { return State().globalLock; }

bool IsPixelFormatFiltered(int format) {
  EngineState& state = State();
  std::lock_guard lock(state.filterLock);
  return std::find(state.filterList.begin(), state.filterList.end(), format) !=
         state.filterList.end();
}

std::vector<int> PixelFormatFilterList() {
  EngineState& state = State();
  std::lock_guard lock(state.filterLock);
  return state.filterList;
}

}  // namespace vidora::capture

using namespace vidora::capture;

int PushToGlobalThreadPoolCore(SCJob* job) {
  EngineState& state = State();
  std::lock_guard lock(state.globalLock);
  if (!state.initialised) {
    SCLog(vidora::base::kLogCritical, kNotInitialisedMessage, "PushToGlobalThreadPoolCore");
    return -1;
  }
  return SCThreadPool_PushJob(state.jobPool, job);
}

int PushToGlobalThreadPoolCoreInternal(SCJob* job) {
  SCThreadPool* pool = nullptr;
  {
    // The pool pointer itself is shared with start and stop.
    std::lock_guard lock(State().globalLock);
    pool = State().jobPool;
  }
  return pool ? SCThreadPool_PushJob(pool, job) : -1;
}

void lockHWBuffer() { State().hardwareLock.lock(); }
void unlockHWBuffer() { State().hardwareLock.unlock(); }

SCConfiguration* ResetConfiguration(SCConfiguration* configuration) {
  return vidora::base::GuardExport<SCConfiguration*>(nullptr, [&]() -> SCConfiguration* {
    if (!configuration) return configuration;
    *configuration = SCConfiguration{};
    configuration->hardwareDecode = 1;
    configuration->hardwareDevice = 0;
    configuration->softwareOutput = 1;
    configuration->outputFormat = AV_PIX_FMT_NONE;
    configuration->inputKind = SC_INPUT_URL;
    configuration->captureWidth = 640;
    configuration->captureHeight = 480;
    configuration->captureFrameRate = 30.0f;
    configuration->nativeDevice = nullptr;
    configuration->highBitDepthOutput = 0;
    return configuration;
  });
}

int32_t Index2Format(int32_t index) {
  return vidora::base::GuardExport<int32_t>(-2, [&]() -> int32_t {
    if (index < 0 || index >= static_cast<int32_t>(kPixelFormatTable.size())) return -2;
    return kPixelFormatTable[static_cast<size_t>(index)].format;
  });
}

int32_t Format2Index(int32_t format) {
  return vidora::base::GuardExport<int32_t>(-1, [&]() -> int32_t {
    const PixelFormatRow* row = RowOfFormat(format);
    return row ? static_cast<int32_t>(row - kPixelFormatTable.data()) : -1;
  });
}

const char* Index2FormatStr(uint32_t index) {
  return vidora::base::GuardExport<const char*>(nullptr, [&]() -> const char* {
    return index < kPixelFormatTable.size() ? kPixelFormatTable[index].name : nullptr;
  });
}

const char* Format2Str(int32_t format) {
  return vidora::base::GuardExport<const char*>(nullptr, [&]() -> const char* {
    const PixelFormatRow* row = RowOfFormat(format);
    return row ? row->name : nullptr;
  });
}

void AddPixelFormatFilter(int32_t format) {
  vidora::base::GuardExport([&] {
    EngineState& state = State();
    std::lock_guard lock(state.filterLock);
    if (std::find(state.filterList.begin(), state.filterList.end(), format) ==
        state.filterList.end())
      state.filterList.push_back(format);
  });
}

void RemovePixelFormatFilter(int32_t format) {
  vidora::base::GuardExport([&] {
    EngineState& state = State();
    std::lock_guard lock(state.filterLock);
    auto it = std::find(state.filterList.begin(), state.filterList.end(), format);
    if (it != state.filterList.end()) state.filterList.erase(it);
  });
}

// Hosts read the frame record by offset.
static_assert(offsetof(SCFrame, rotation) == 24);
static_assert(offsetof(SCFrame, pts) == 44);
static_assert(offsetof(SCFrame, data) == 92);
static_assert(offsetof(SCFrame, reserved) == 188);
static_assert(offsetof(SCFrame, hwDeviceContext) == 204);
static_assert(sizeof(SCFrame) == 212);
static_assert(offsetof(SCMediaInfo, bitRateKbps) == 16 && sizeof(SCMediaInfo) == 28);
static_assert(offsetof(SCOption, value) == 12);
