#include "capture/PreviewContext.h"

#include <mutex>

#include "base/export_guard.h"
#include "capture/BaseServices.h"
#include "capture/CaptureEngine.h"
#include "capture/StreamCaptureCore.h"
#include "vidora/stream_capture.h"

extern "C" {
#include <libavutil/frame.h>
#include <libavutil/pixfmt.h>
}

namespace vidora::capture {
namespace {

constexpr int32_t kOpening = 1;
constexpr int32_t kRgbaFormat = AV_PIX_FMT_RGBA;
constexpr int64_t kGiveUpMs = 5000;
// In callback-semaphore mode the open is learnt from the open record's semaphore, taken
// in waits of this length so that a stopped search ends.
constexpr uint32_t kOpenSemaphoreWaitMs = 16;
// The engine's grabs do not signal: the search grabs again after this pause.
constexpr std::chrono::milliseconds kGrabInterval{1};
constexpr int kVideo = 0;

int64_t NowMs() { return XTime::GetCurrentTimeMillis(); }

std::atomic_ref<int32_t> OpenStateOf(SCPreviewRecord& record) {
  return std::atomic_ref<int32_t>(record.openState);
}

void Post(SCPreviewRecord& record) { SCSemaphore_Post(record.semaphore); }

}  // namespace

PreviewContext& PreviewContext::Instance() {
  static PreviewContext context;
  return context;
}

int32_t PreviewContext::OpenState() { return OpenStateOf(*record_).load(); }

void PreviewContext::OnOpen(int code, const char*, OpenCallbackContext*, void*) {
  PreviewContext& self = Instance();
  std::lock_guard lock(self.recordMutex_);
  SCPreviewRecord* record = self.record_.get();
  if (!record) return;
  OpenStateOf(*record).store(code);
  self.searchCondition_.notify_all();
  if (code != 0) Post(*record);
}

SCPreviewRecord* PreviewContext::Begin(const char* url, bool flip) {
  End();
  if (!capture_) capture_ = CreateStreamCapture();
  if (!converter_) converter_ = std::make_unique<AVFrameConvert>(1);
  flip_ = flip;

  SCConfiguration configuration;
  ResetConfiguration(&configuration);
  configuration.audioDisabled = 1;
  configuration.subtitleDisabled = 1;

  auto record = std::make_unique<SCPreviewRecord>();
  record->semaphore = SCSemaphore_Create(0);
  record->openState = kOpening;
  {
    std::lock_guard lock(recordMutex_);
    record_ = std::move(record);
  }
  active_ = true;

  AsyncOpenStreamCapture(capture_, url, &configuration, &PreviewContext::OnOpen, nullptr);
  openSem_ = GetStreamCaptureOpenSem(capture_);
  return record_.get();
}

void PreviewContext::SetTarget(int64_t ms) {
  if (!active_ || !record_) return;
  StopSearch();
  targetMs_ = ms;
  running_ = true;
  thread_ = SCThread_Create(&PreviewContext::SearchThread, this, nullptr, "preview");
}

void PreviewContext::StopSearch() {
  {
    std::lock_guard lock(recordMutex_);
    running_ = false;
    searchCondition_.notify_all();
  }
  if (thread_) SCThread_Destroy(std::exchange(thread_, nullptr));
}

bool PreviewContext::PauseWhileRunning(std::chrono::milliseconds interval) {
  std::unique_lock lock(recordMutex_);
  return !searchCondition_.wait_for(lock, interval, [this] { return !running_; });
}

void PreviewContext::FreeRecord() {
  std::unique_ptr<SCPreviewRecord> record;
  {
    std::lock_guard lock(recordMutex_);
    record = std::move(record_);
  }
  if (record) SCSemaphore_Destroy(record->semaphore);
}

void PreviewContext::Release() {
  StopSearch();
  FreeRecord();
  targetMs_ = 0;
}

void PreviewContext::End() {
  StopSearch();
  // The capture is closed before the record goes: its open callback writes the record.
  if (capture_) CloseStreamCapture(capture_);
  FreeRecord();
  targetMs_ = 0;
  active_ = false;
  lastProgressMs_ = 0;
  openSem_ = nullptr;
}

void PreviewContext::StopForEngineStop() {
  StopSearch();
  if (capture_) static_cast<StreamCaptureCore*>(capture_)->Close();
  FreeRecord();
  targetMs_ = 0;
  active_ = false;
  openSem_ = nullptr;
  capture_ = nullptr;
}

void PreviewContext::SearchThread(void* user, void*) { static_cast<PreviewContext*>(user)->Search(); }

bool PreviewContext::WaitForOpen() {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(kGiveUpMs);
  while (OpenState() >= kOpening) {
    if (!running_) return false;
    if (std::chrono::steady_clock::now() > deadline) {
      Post(*record_);
      return false;
    }
    if (CallbackSemEnabled() && openSem_) {
      if (SCSemaphore_WaitTimeout(static_cast<SCSemaphore*>(openSem_->semaphore),
                                  kOpenSemaphoreWaitMs) == 0)
        OpenStateOf(*record_).store(openSem_->code);
    } else {
      std::unique_lock lock(recordMutex_);
      searchCondition_.wait_until(lock, deadline,
                                  [this] { return !running_ || OpenState() < kOpening; });
    }
  }
  if (!running_) return false;
  // A failed open was signalled by the open callback (or just above, in semaphore mode).
  if (OpenState() != 0) {
    if (CallbackSemEnabled()) Post(*record_);
    return false;
  }
  return true;
}

void PreviewContext::Search() {
  lastProgressMs_ = NowMs();
  if (!WaitForOpen()) return;
  lastProgressMs_ = NowMs();
  if (!running_) return;
  for (;;) {
    SCFrame* frame = nullptr;
    const int result = TryGrabFrame(capture_, kVideo, &frame);
    // No session any more: stop without a picture rather than leave the host waiting.
    if (result < 0) break;
    if (result > 0 && frame) {
      lastProgressMs_ = NowMs();
      if (frame->endOfStream) break;
      FrameMoveToLast(capture_, kVideo);
      if (frame->ptsMs >= targetMs_) {
        MakePicture(*frame);
        return;
      }
    } else if (NowMs() - lastProgressMs_ > kGiveUpMs) {
      break;
    }
    if (!PauseWhileRunning(kGrabInterval)) return;
  }
  Finish();
}

void PreviewContext::MakePicture(const SCFrame& frame) {
  AVFrame* rgba = converter_->Convert(static_cast<AVFrame*>(frame.frame), kRgbaFormat);
  const PictureSize size = rgba ? PreviewSizeFor(rgba->width, rgba->height) : PictureSize{};
  if (rgba && ScaleRgba(rgba->data[0], rgba->width, rgba->height, rgba->linesize[0], size,
                        scaled_)) {
    record_->brightness =
        static_cast<float>(AverageBrightness(scaled_.pixels.data(), size.width, size.height));
    rotated_ = RotateRgba(scaled_, frame.rotation);
    const RgbaPicture* shown = &rotated_;
    if (flip_) {
      flipped_ = FlipRgbaRows(rotated_);
      shown = &flipped_;
    }
    record_->width = shown->width;
    record_->height = shown->height;
    record_->pixels = const_cast<uint8_t*>(shown->pixels.data());
  }
  Finish();
}

void PreviewContext::Finish() {
  record_->format = kRgbaFormat;
  Post(*record_);
}

}  // namespace vidora::capture

using vidora::capture::PreviewContext;

SCPreviewRecord* BeginPreviewContext(const char* url, int32_t flip) {
  return vidora::base::GuardExport<SCPreviewRecord*>(nullptr, [&]() -> SCPreviewRecord* {
    return PreviewContext::Instance().Begin(url, flip != 0);
  });
}

int32_t SetPreviewTargetTimestamp(int64_t ms) {
  return vidora::base::GuardExport<int32_t>(-1, [&]() -> int32_t {
    PreviewContext::Instance().SetTarget(ms);
    return 0;
  });
}

void EndPreviewContext(void) {
  vidora::base::GuardExport([&] {
    PreviewContext::Instance().End();
  });
}

double calculate_average_brightness(uint8_t* rgba, int32_t width, int32_t height) {
  return vidora::base::GuardExport<double>(0.0, [&]() -> double {
    return vidora::capture::AverageBrightness(rgba, width, height);
  });
}

void ReleasePreviewThread(void) {
  vidora::base::GuardExport([&] {
    PreviewContext::Instance().StopSearch();
  });
}

void ReleasePreview(void) {
  vidora::base::GuardExport([&] {
    PreviewContext::Instance().Release();
  });
}

static_assert(sizeof(SCPreviewRecord) == 36);
static_assert(offsetof(SCPreviewRecord, pixels) == 20);
static_assert(offsetof(SCPreviewRecord, format) == 32);
