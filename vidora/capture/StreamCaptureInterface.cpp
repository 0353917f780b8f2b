// The exported functions of the stream capture engine: start and stop, the capture list,
// the guarded and unguarded forwarding functions and the StreamCapture_ family.

#include "capture/StreamCaptureInterface.h"

#include <cstdio>
#include <mutex>
#include <type_traits>
#include <vector>

#include "base/export_guard.h"
#include "base/log_levels.h"
#include "capture/CaptureEngine.h"
#include "capture/PreviewContext.h"
#include "capture/StreamCaptureCore.h"
#include "vidora/audio_player_legacy.h"
#include "vidora/stream_capture.h"

extern "C" {
#include <libavformat/avformat.h>
#include <libavutil/hwcontext.h>
}

using vidora::capture::CaptureEngineGlobalLock;
using vidora::capture::CaptureEngineIsInitialised;
using vidora::capture::CaptureList;
using vidora::capture::CaptureOwner;
using vidora::capture::kNotInitialisedMessage;
using vidora::capture::StreamCaptureCore;

namespace {

constexpr const char kEngineVersion[] = "DozeduRuruduzEdi 3.6.0";
constexpr const char kNotListedMessage[] = "List does not contain DozeduRuruduzEdi";

StreamCaptureCore* Core(void* capture) { return static_cast<StreamCaptureCore*>(capture); }

// Runs `action` under the global lock when the engine runs; otherwise logs the engine's
// message with `name` and answers `fallback`.
template <typename Action, typename Result = std::invoke_result_t<Action>>
Result Guarded(const char* name, Action action, Result fallback = Result()) {
  std::lock_guard lock(CaptureEngineGlobalLock());
  if (!CaptureEngineIsInitialised()) {
    SCLog(vidora::base::kLogCritical, kNotInitialisedMessage, name);
    return fallback;
  }
  return action();
}

template <typename Action>
void GuardedCall(const char* name, Action action) {
  std::lock_guard lock(CaptureEngineGlobalLock());
  if (!CaptureEngineIsInitialised()) {
    SCLog(vidora::base::kLogCritical, kNotInitialisedMessage, name);
    return;
  }
  action();
}

// Unlinks every listed object in one go; the owned ones are handed back to their owners.
// Called with the global lock held.
struct TakenCaptures {
  std::vector<StreamCaptureCore*> unowned;
  std::vector<std::shared_ptr<CaptureOwner>> owners;
};

TakenCaptures TakeAllCaptures() {
  CaptureList& list = CaptureList::Instance();
  TakenCaptures taken;
  taken.owners = list.TakeOwned();
  while (StreamCaptureCore* core = list.FrontUnowned()) {
    list.Remove(core);
    taken.unowned.push_back(core);
  }
  return taken;
}

}  // namespace

namespace vidora::capture {

StreamCaptureCore* CreateOwnedStreamCapture(std::weak_ptr<CaptureOwner> owner) {
  return Guarded("CreateStreamCapture", [&]() -> StreamCaptureCore* {
    auto* core = new StreamCaptureCore();
    CaptureList::Instance().Append(core, std::move(owner));
    return core;
  });
}

void ReleaseOwnedStreamCapture(StreamCaptureCore* core) {
  if (core == nullptr) return;
  {
    std::lock_guard lock(CaptureEngineGlobalLock());
    CaptureList::Instance().Remove(core);  // the engine's stop may have unlisted it already
  }
  delete core;
}

}  // namespace vidora::capture

void internal_log_callback(void*, int, const char* format, va_list arguments) {
  if (format == nullptr) return;
  char text[1024];
  std::vsnprintf(text, sizeof text, format, arguments);
  SCLog(vidora::base::kLogInfo, "%s", text);
}

void InitializeDozeduRuruduzEdi(void) {
  vidora::base::GuardExport([&] {
    std::lock_guard lock(CaptureEngineGlobalLock());
    if (CaptureEngineIsInitialised()) return;
    InitializeUtility();
    avformat_network_init();
    vidora::capture::CaptureEngineStart();
    SCLog(vidora::base::kLogInfo, "Initialize %s", kEngineVersion);
    XTime::BeginPreciseSleep();
    InitilizeAudioPlayer();
  });
}

void TerminateDozeduRuruduzEdi(void) {
  vidora::base::GuardExport([&] {
    std::unique_lock lock(CaptureEngineGlobalLock());
    if (!CaptureEngineIsInitialised()) return;
    vidora::capture::PreviewContext::Instance().StopForEngineStop();
    TerminateAudioPlayer();
    // Capture objects are destroyed outside the global lock: destroying one waits for its
    // sessions to end, and a session's last step takes the global lock to queue its end job.
    // Objects created meanwhile are taken in the next round.
    for (;;) {
      TakenCaptures taken = TakeAllCaptures();
      if (taken.unowned.empty() && taken.owners.empty()) break;
      lock.unlock();
      for (const auto& owner : taken.owners) owner->OnEngineStopping();
      for (StreamCaptureCore* core : taken.unowned) delete core;
      lock.lock();
    }
    vidora::capture::CaptureEngineStop();
    lock.unlock();
    XTime::EndPreciseSleep();
    SCLog(vidora::base::kLogInfo, "Terminate %s", kEngineVersion);
    TerminateUtility();
  });
}

const char* DozeduRuruduzEdiVersion(void) {
  return vidora::base::GuardExport<const char*>(nullptr, [&]() -> const char* {
    return kEngineVersion;
  });
}

void* CreateStreamCapture(void) {
  return vidora::base::GuardExport<void*>(nullptr, [&]() -> void* {
    return Guarded("CreateStreamCapture", []() -> void* {
      auto* core = new StreamCaptureCore();
      CaptureList::Instance().Append(core);
      return core;
    });
  });
}

void ReleaseStreamCapture(void* capture) {
  vidora::base::GuardExport([&] {
    const bool listed = Guarded("ReleaseStreamCapture", [capture] {
      if (capture == nullptr) return false;
      if (CaptureList::Instance().Remove(Core(capture))) return true;
      SCLog(vidora::base::kLogCritical, kNotListedMessage);
      return false;
    });
    // Outside the global lock, for the reason given at TerminateDozeduRuruduzEdi.
    if (listed) delete Core(capture);
  });
}

void SetHardwareDeviceContextCreateCallback(void* capture, int32_t deviceType,
                                            SCHWDeviceCreateCallback callback, void* user) {
  vidora::base::GuardExport([&] {
    GuardedCall("SetHardwareDeviceContextCreateCallback", [&] {
      if (capture) Core(capture)->SetHardwareDeviceContextCreateCallback(deviceType, callback, user);
    });
  });
}

void SetAVPacketCallback(void* capture, SCPacketCallback callback, void* user) {
  vidora::base::GuardExport([&] {
    GuardedCall("SetAVPacketCallback", [&] {
      if (capture) Core(capture)->SetAVPacketCallback(callback, user);
    });
  });
}

void SetInterruptCallback(void* capture, SCInterruptCallback callback, void* user) {
  vidora::base::GuardExport([&] {
    GuardedCall("SetInterruptCallback", [&] {
      if (capture) Core(capture)->SetInterruptCallback(callback, user);
    });
  });
}

void AsyncOpenStreamCapture(void* capture, const char* url, const SCConfiguration* configuration,
                            SCOpenCallback callback, void* user) {
  vidora::base::GuardExport([&] {
    GuardedCall("AsyncOpenStreamCapture", [&] {
      if (capture) Core(capture)->AsyncOpen(url, configuration, callback, user);
    });
  });
}

int32_t OpenStreamCapture(void* capture, const char* url, const SCConfiguration* configuration,
                          SCOpenCallback callback, void* user) {
  return vidora::base::GuardExport<int32_t>(-1, [&]() -> int32_t {
    return Guarded(
        "OpenStreamCapture",
        [&] { return capture ? Core(capture)->Open(url, configuration, callback, user) : -1; }, -1);
  });
}

SCOpenSemRecord* GetStreamCaptureOpenSem(void* capture) {
  return vidora::base::GuardExport<SCOpenSemRecord*>(nullptr, [&]() -> SCOpenSemRecord* {
    return Guarded("GetStreamCaptureOpenSem", [&]() -> SCOpenSemRecord* {
      return capture ? Core(capture)->GetOpenSem() : nullptr;
    });
  });
}

SCInterruptSemRecord* GetStreamCaptureInterruptSem(void* capture) {
  return vidora::base::GuardExport<SCInterruptSemRecord*>(nullptr, [&]() -> SCInterruptSemRecord* {
    return Guarded("GetStreamCaptureInterruptSem", [&]() -> SCInterruptSemRecord* {
      return capture ? Core(capture)->GetInterruptSem() : nullptr;
    });
  });
}

void CloseStreamCapture(void* capture) {
  vidora::base::GuardExport([&] {
    GuardedCall("CloseStreamCapture", [&] {
      if (capture) Core(capture)->Close();
    });
  });
}

void SetCaptureLoop(void* capture, int32_t loop) {
  vidora::base::GuardExport([&] {
    GuardedCall("SetCaptureLoop", [&] {
      if (capture) Core(capture)->SetLoop(loop != 0);
    });
  });
}

void SeekFastPercent(void* capture, double fraction) {
  vidora::base::GuardExport([&] {
    GuardedCall("SeekFastPercent", [&] {
      if (capture) Core(capture)->SeekFastPercent(fraction);
    });
  });
}

void SeekFastMs(void* capture, int32_t ms) {
  vidora::base::GuardExport([&] {
    GuardedCall("SeekFastMs", [&] {
      if (capture) Core(capture)->SeekFastMs(ms);
    });
  });
}

void SeekMs(void* capture, int32_t ms) {
  vidora::base::GuardExport([&] {
    GuardedCall("SeekMs", [&] {
      if (capture) Core(capture)->SeekMs(ms);
    });
  });
}

void SetStreamIndex(void* capture, int32_t mediaType, int32_t index) {
  vidora::base::GuardExport([&] {
    GuardedCall("SetStreamIndex", [&] {
      if (capture) Core(capture)->SetStreamIndex(mediaType, index);
    });
  });
}

int32_t GetStreamIndex(void* capture, int32_t mediaType, int32_t* count) {
  return vidora::base::GuardExport<int32_t>(-1, [&]() -> int32_t {
    return Guarded(
        "GetStreamIndex",
        [&] { return capture ? Core(capture)->GetStreamIndex(mediaType, count) : -1; }, -1);
  });
}

SCMediaInfo* GetMediaInfo(void* capture) {
  return vidora::base::GuardExport<SCMediaInfo*>(nullptr, [&]() -> SCMediaInfo* {
    return Guarded("GetMediaInfo", [&]() -> SCMediaInfo* {
      return capture ? Core(capture)->GetMediaInfo() : nullptr;
    });
  });
}

void SetOpenOptions(void* capture, const char* options) {
  vidora::base::GuardExport([&] {
    if (capture) Core(capture)->SetOpenOptions(options);
  });
}

int32_t TryGrabFrame(void* capture, int32_t mediaType, SCFrame** frame) {
  return vidora::base::GuardExport<int32_t>(-1, [&]() -> int32_t {
    return capture ? Core(capture)->TryGrabFrame(mediaType, frame) : -1;
  });
}

int32_t TryGrabLastFrame(void* capture, int32_t mediaType, SCFrame** frame) {
  return vidora::base::GuardExport<int32_t>(-1, [&]() -> int32_t {
    return capture ? Core(capture)->TryGrabLastFrame(mediaType, frame) : -1;
  });
}

int32_t TryGrabNextFrame(void* capture, int32_t mediaType, SCFrame** frame) {
  return vidora::base::GuardExport<int32_t>(-1, [&]() -> int32_t {
    return capture ? Core(capture)->TryGrabNextFrame(mediaType, frame) : -1;
  });
}

void FrameMoveToLast(void* capture, int32_t mediaType) {
  vidora::base::GuardExport([&] {
    if (capture) Core(capture)->FrameMoveToLast(mediaType);
  });
}

int32_t PushRawDataToCapture(void* capture, uint8_t* data, int32_t length) {
  return vidora::base::GuardExport<int32_t>(-1, [&]() -> int32_t {
    if (capture) Core(capture)->PushRawData(data, length);
    return 0;
  });
}

SubtitleImage* GetSubtitle(void* capture, SCFrame* frame) {
  return vidora::base::GuardExport<SubtitleImage*>(nullptr, [&]() -> SubtitleImage* {
    return capture ? Core(capture)->GetSubtitle(frame) : nullptr;
  });
}

int32_t GetPFCount(void* capture, int32_t mediaType, int32_t* packets, int32_t* frames) {
  return vidora::base::GuardExport<int32_t>(-1, [&]() -> int32_t {
    return capture ? Core(capture)->GetPFCount(mediaType, packets, frames) : -1;
  });
}

int32_t SetExternTextureProcessCallback(void) {
  return vidora::base::GuardExport<int32_t>(-1, [&]() -> int32_t {
    return -1;
  });
}

void* StreamCapture_Create(void) { return CreateStreamCapture(); }

void StreamCapture_SetD3D11HWDeviceCtxCreate(void* capture, SCHWDeviceCreateCallback callback,
                                             void* user) {
  SetHardwareDeviceContextCreateCallback(capture, AV_HWDEVICE_TYPE_D3D11VA, callback, user);
}

void StreamCapture_AsyncOpen(void* capture, const char* url, const StreamCaptureOpenParams* params,
                             SCOpenCallback callback, const char* options, void* user) {
  vidora::base::GuardExport([&] {
    SCConfiguration configuration;
    ResetConfiguration(&configuration);
    configuration.hardwareDecode = params ? static_cast<int32_t>(params->hardwareDecode) : 0;
    configuration.inputKind = SC_INPUT_URL_WITH_OPTIONS;
    configuration.highBitDepthOutput = 1;
    if (params && params->nativeDevice) {
      configuration.hardwareDevice = AV_HWDEVICE_TYPE_D3D11VA;
      configuration.nativeDevice = params->nativeDevice;
      configuration.softwareOutput = static_cast<int32_t>(params->softwareOutput);
    } else {
      configuration.hardwareDevice = AV_HWDEVICE_TYPE_NONE;
      configuration.softwareOutput = 1;
    }
    SetOpenOptions(capture, options);
    AsyncOpenStreamCapture(capture, url, &configuration, callback, user);
  });
}

void StreamCapture_Close(void* capture) { CloseStreamCapture(capture); }

void StreamCapture_Release(void* capture) { ReleaseStreamCapture(capture); }

void StreamCapture_SeekFastMs(void* capture, int32_t ms) { SeekFastMs(capture, ms); }

void StreamCapture_SeekMs(void* capture, int32_t ms) { SeekMs(capture, ms); }

namespace {

using Grab = int32_t (*)(void*, int32_t, SCFrame**);

int32_t GrabAVFrame(Grab grab, void* capture, int32_t mediaType, AVFrame** frame, int64_t* ms) {
  if (frame) *frame = nullptr;
  SCFrame* record = nullptr;
  const int32_t result = grab(capture, mediaType, &record);
  if (result >= 1 && record && !record->endOfStream) {
    if (frame) *frame = static_cast<AVFrame*>(record->frame);
    if (ms) *ms = record->ptsMs;
  }
  return result;
}

}  // namespace

int32_t StreamCapture_TryGrabFrame(void* capture, int32_t mediaType, AVFrame** frame,
                                   int64_t* ms) {
  return vidora::base::GuardExport<int32_t>(-1, [&]() -> int32_t {
    return GrabAVFrame(&TryGrabFrame, capture, mediaType, frame, ms);
  });
}

int32_t StreamCapture_TryGrabLastFrame(void* capture, int32_t mediaType, AVFrame** frame,
                                       int64_t* ms) {
  return vidora::base::GuardExport<int32_t>(-1, [&]() -> int32_t {
    return GrabAVFrame(&TryGrabLastFrame, capture, mediaType, frame, ms);
  });
}

int32_t StreamCapture_TryGrabNextFrame(void* capture, int32_t mediaType, AVFrame** frame,
                                       int64_t* ms) {
  return vidora::base::GuardExport<int32_t>(-1, [&]() -> int32_t {
    return GrabAVFrame(&TryGrabNextFrame, capture, mediaType, frame, ms);
  });
}

void StreamCapture_FrameMoveToLast(void* capture, int32_t mediaType) {
  FrameMoveToLast(capture, mediaType);
}

static_assert(sizeof(StreamCaptureOpenParams) == 16);
static_assert(AV_HWDEVICE_TYPE_D3D11VA == 7);
