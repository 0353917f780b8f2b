#include "capture/StreamCaptureCore.h"

#include "base/log_levels.h"
#include "capture/JobPool.h"
#include "capture/Session.h"

namespace vidora::capture {
namespace {

constexpr std::chrono::milliseconds kSessionWaitLogInterval{1000};

bool ValidType(int mediaType) { return mediaType >= 0 && mediaType < kMediaTypeCount; }

}  // namespace

StreamCaptureCore::StreamCaptureCore() = default;

StreamCaptureCore::~StreamCaptureCore() {
  Close();
  while (!WaitForSessionsBelow(1, kSessionWaitLogInterval))
    SCLog(vidora::base::kLogWarning, "Wait internal session %x %d", static_cast<unsigned>(reinterpret_cast<uintptr_t>(this)),
          SessionCount());
}

void StreamCaptureCore::SessionCountRefDecreaseJob(void* core) {
  static_cast<StreamCaptureCore*>(core)->SessionCountRefDecrease();
}

void StreamCaptureCore::SessionCountRefDecrease() {
  base::MutexLock lock(sessionCountMutex_);
  --sessionCount_;
  sessionCountChanged_.notify_all();
}

int StreamCaptureCore::SessionCount() const {
  base::MutexLock lock(sessionCountMutex_);
  return sessionCount_;
}

bool StreamCaptureCore::WaitForSessionsBelow(int limit, std::chrono::milliseconds timeout,
                                             const std::atomic<bool>* cancel) const {
  const auto deadline = std::chrono::steady_clock::now() + timeout;
  base::MutexLock lock(sessionCountMutex_);
  while (sessionCount_ >= limit) {
    if (cancel && cancel->load()) return false;
    if (sessionCountChanged_.wait_until(lock, deadline) == std::cv_status::timeout)
      return sessionCount_ < limit;
  }
  return true;
}

void StreamCaptureCore::WakeSessionWaiters() const {
  base::MutexLock lock(sessionCountMutex_);
  sessionCountChanged_.notify_all();
}

void StreamCaptureCore::Detach() {
  for (auto& ended : ended_) ended = false;
  std::unique_ptr<Session> session = std::move(session_);
  if (!session) return;
  for (auto& queue : frameQueues_) queue = nullptr;
  session->Close();
  // The session is destroyed on the engine's pool (that waits for its thread); without
  // the pool the refused task destroys it here.
  std::shared_ptr<Session> closed = std::move(session);
  if (!PostTask(&PushToGlobalThreadPoolCore, [closed = std::move(closed)]() mutable { closed.reset(); }))
    SCLog(vidora::base::kLogCritical, "StreamCaptureCore->Close->PushToGlobalThreadPool Exception");
}

void StreamCaptureCore::Attach(std::unique_ptr<Session> session) {
  {
    base::MutexLock lock(sessionCountMutex_);
    ++sessionCount_;
  }
  session_ = std::move(session);
}

SCThread* StreamCaptureCore::AsyncOpen(const char* url, const SCConfiguration* configuration,
                                   SCOpenCallback callback, void* user) {
  Detach();
  Attach(std::make_unique<Session>(this));
  return session_->AsyncOpen(url, configuration, callback, user);
}

int StreamCaptureCore::Open(const char* url, const SCConfiguration* configuration,
                            SCOpenCallback callback, void* user) {
  Detach();
  Attach(std::make_unique<Session>(this));
  return session_->Open(url, configuration, callback, user);
}

void StreamCaptureCore::Close() { Detach(); }

void StreamCaptureCore::SetOpenOptions(const char* text) {
  std::lock_guard lock(settingsMutex_);
  openOptions_ = text ? text : "";
}

void StreamCaptureCore::SetCENC(const char* key) {
  std::lock_guard lock(settingsMutex_);
  decryptionKey_ = key ? key : "";
}

std::string StreamCaptureCore::GetOpenOptions() const {
  std::lock_guard lock(settingsMutex_);
  return openOptions_;
}

std::string StreamCaptureCore::GetDecryptionKey() const {
  std::lock_guard lock(settingsMutex_);
  return decryptionKey_;
}

void StreamCaptureCore::SetLoop(bool loop) {
  loop_ = loop;
  // Looping an input that already ended plays it again, so its frames count again.
  if (loop)
    for (auto& ended : ended_) ended = false;
  if (session_) session_->SetLoop(loop);
}

void StreamCaptureCore::SetAVPacketCallback(SCPacketCallback callback, void* user) {
  std::lock_guard lock(callbackMutex_);
  packetCallback_ = callback;
  packetUser_ = user;
}

void StreamCaptureCore::SetHardwareDeviceContextCreateCallback(int type,
                                                               SCHWDeviceCreateCallback callback,
                                                               void* user) {
  std::lock_guard lock(callbackMutex_);
  deviceCallbacks_[type] = DeviceCallback{callback, user};
}

bool StreamCaptureCore::GetHWDeviceCtxCreateCallback(int type, SCHWDeviceCreateCallback& callback,
                                                     void*& user) const {
  std::lock_guard lock(callbackMutex_);
  auto it = deviceCallbacks_.find(type);
  if (it == deviceCallbacks_.end()) return false;
  callback = it->second.callback;
  user = it->second.user;
  return true;
}

void StreamCaptureCore::NotifyAVPacket(int mediaType, AVPacket* packet) {
  SCPacketCallback callback = nullptr;
  void* user = nullptr;
  {
    std::lock_guard lock(callbackMutex_);
    callback = packetCallback_;
    user = packetUser_;
  }
  if (callback) callback(this, mediaType, packet, user);
}

void StreamCaptureCore::SetInterruptCallback(SCInterruptCallback callback, void* user) {
  if (session_) session_->SetInterruptCallback(callback, user);
}

SCOpenSemRecord* StreamCaptureCore::GetOpenSem() {
  return session_ ? session_->GetOpenSem() : nullptr;
}

SCInterruptSemRecord* StreamCaptureCore::GetInterruptSem() {
  return session_ ? session_->GetInterruptSem() : nullptr;
}

SCMediaInfo* StreamCaptureCore::GetMediaInfo() {
  return session_ ? session_->GetMediaInfo() : nullptr;
}

void StreamCaptureCore::SetStreamIndex(int mediaType, int position) {
  if (session_) session_->SetStreamIndex(mediaType, position);
}

int StreamCaptureCore::GetStreamIndex(int mediaType, int* count) {
  return session_ ? session_->GetStreamIndex(mediaType, count) : -1;
}

void StreamCaptureCore::PushRawData(const uint8_t* bytes, int length) {
  if (session_) session_->PushRawData(bytes, length);
}

void StreamCaptureCore::SeekFastPercent(double fraction) {
  for (auto& ended : ended_) ended = false;
  if (session_) session_->SeekFastPercent(fraction);
}

void StreamCaptureCore::SeekFastMs(int ms) {
  for (auto& ended : ended_) ended = false;
  if (session_) session_->SeekFastMs(ms);
}

void StreamCaptureCore::SeekMs(int ms) {
  for (auto& ended : ended_) ended = false;
  if (session_) session_->SeekMs(ms);
}

void StreamCaptureCore::SetFrameQueue(int mediaType, FrameQueue* queue) {
  if (ValidType(mediaType)) frameQueues_[static_cast<size_t>(mediaType)] = queue;
}

FrameQueue* StreamCaptureCore::QueueOf(int mediaType) const {
  return ValidType(mediaType) ? frameQueues_[static_cast<size_t>(mediaType)].load() : nullptr;
}

int StreamCaptureCore::TryGrabFrame(int mediaType, SCFrame** frame) {
  if (!session_) return -1;
  if (!ValidType(mediaType) || ended_[static_cast<size_t>(mediaType)]) return 0;
  FrameQueue* queue = QueueOf(mediaType);
  if (!queue) return 0;
  FrameNode* node = nullptr;
  if (!queue->Peek(node)) return 0;
  if (node->serial != session_->SeekCount()) {
    // Decoded before the latest seek request: never hand it out.
    queue->Next(true);
    return 0;
  }
  if (frame) *frame = &node->record;
  if (node->record.endOfStream && !loop_) ended_[static_cast<size_t>(mediaType)] = true;
  return 1;
}

int StreamCaptureCore::TryGrabLastFrame(int mediaType, SCFrame** frame) {
  if (!session_) return -1;
  FrameQueue* queue = QueueOf(mediaType);
  FrameNode* node = nullptr;
  if (!queue || !queue->PeekLast(node)) return 0;
  if (frame) *frame = &node->record;
  return 1;
}

int StreamCaptureCore::TryGrabNextFrame(int mediaType, SCFrame** frame) {
  if (!session_) return -1;
  FrameQueue* queue = QueueOf(mediaType);
  FrameNode* node = nullptr;
  if (!queue || !queue->PeekNext(node)) return 0;
  if (frame) *frame = &node->record;
  return 1;
}

void StreamCaptureCore::FrameMoveToLast(int mediaType) {
  if (!session_) return;
  if (FrameQueue* queue = QueueOf(mediaType)) queue->Next(true);
}

int StreamCaptureCore::GetPFCount(int mediaType, int* packets, int* frames) {
  if (!session_) return -1;
  FrameQueue* queue = QueueOf(mediaType);
  if (!queue) return -1;
  if (frames) *frames = queue->Size();
  if (packets) session_->GetPCount(mediaType, packets);
  return 0;
}

SubtitleImage* StreamCaptureCore::GetSubtitle(SCFrame* frame) {
  if (!session_) return nullptr;
  SubtitleContext* context = subtitleContext_.load();
  return context ? context->GetSubtitle(frame) : nullptr;
}

}  // namespace vidora::capture
