#ifndef VIDORA_CAPTURE_STREAMCAPTURECORE_H
#define VIDORA_CAPTURE_STREAMCAPTURECORE_H

// The object behind every stream capture handle. It owns the current session (opening
// again replaces it, the old one is deleted in the background), publishes the
// decoders' frame queues to the grab side, and keeps what outlives a session: the loop
// setting, the open options, the decryption key and the host's callbacks.

#include <array>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <map>
#include <memory>
#include <mutex>
#include <string>

#include "base/thread_annotations.h"

#include "capture/CaptureEngine.h"
#include "capture/FrameQueue.h"
#include "capture/SubtitleContext.h"
#include "vidora/stream_capture_engine.h"

struct AVPacket;

namespace vidora::capture {

class Session;

class StreamCaptureCore {
 public:
  StreamCaptureCore();
  ~StreamCaptureCore();
  StreamCaptureCore(const StreamCaptureCore&) = delete;
  StreamCaptureCore& operator=(const StreamCaptureCore&) = delete;

  SCThread* AsyncOpen(const char* url, const SCConfiguration* configuration, SCOpenCallback callback,
                  void* user);
  int Open(const char* url, const SCConfiguration* configuration, SCOpenCallback callback,
           void* user);
  void Close();

  void SetOpenOptions(const char* text);
  void SetCENC(const char* key);
  void SetLoop(bool loop);
  void SetAVPacketCallback(SCPacketCallback callback, void* user);
  void SetHardwareDeviceContextCreateCallback(int type, SCHWDeviceCreateCallback callback,
                                              void* user);
  bool GetHWDeviceCtxCreateCallback(int type, SCHWDeviceCreateCallback& callback,
                                    void*& user) const;
  void NotifyAVPacket(int mediaType, AVPacket* packet);

  void SetInterruptCallback(SCInterruptCallback callback, void* user);
  SCOpenSemRecord* GetOpenSem();
  SCInterruptSemRecord* GetInterruptSem();
  SCMediaInfo* GetMediaInfo();
  void SetStreamIndex(int mediaType, int position);
  int GetStreamIndex(int mediaType, int* count);
  void PushRawData(const uint8_t* bytes, int length);
  void SeekFastPercent(double fraction);
  void SeekFastMs(int ms);
  void SeekMs(int ms);

  int TryGrabFrame(int mediaType, SCFrame** frame);
  int TryGrabLastFrame(int mediaType, SCFrame** frame);
  int TryGrabNextFrame(int mediaType, SCFrame** frame);
  void FrameMoveToLast(int mediaType);
  int GetPFCount(int mediaType, int* packets, int* frames);
  SubtitleImage* GetSubtitle(SCFrame* frame);

  // Used by the sessions.
  void SetFrameQueue(int mediaType, FrameQueue* queue);
  void SetSubtitleContext(SubtitleContext* context) { subtitleContext_ = context; }
  std::string GetOpenOptions() const;
  std::string GetDecryptionKey() const;
  bool GetLoop() const { return loop_; }
  int SessionCount() const;
  void SessionCountRefDecrease();
  static void SessionCountRefDecreaseJob(void* core);
  // Waits until fewer than `limit` sessions are counted (true), until `cancel` is set, or
  // until the timeout passes. Whoever sets `cancel` calls WakeSessionWaiters() afterwards.
  bool WaitForSessionsBelow(int limit, std::chrono::milliseconds timeout,
                            const std::atomic<bool>* cancel = nullptr) const;
  void WakeSessionWaiters() const;

 private:
  struct DeviceCallback {
    SCHWDeviceCreateCallback callback;
    void* user;
  };
  void Detach();
  void Attach(std::unique_ptr<Session> session);
  FrameQueue* QueueOf(int mediaType) const;

  std::array<std::atomic<FrameQueue*>, kMediaTypeCount> frameQueues_{};
  std::array<std::atomic<bool>, kMediaTypeCount> ended_{};
  std::atomic<bool> loop_{false};
  std::atomic<SubtitleContext*> subtitleContext_{nullptr};
  mutable std::mutex settingsMutex_;
  std::string decryptionKey_;  // guarded by settingsMutex_
  std::string openOptions_;    // guarded by settingsMutex_
  mutable base::Mutex sessionCountMutex_;
  mutable std::condition_variable_any sessionCountChanged_;
  int sessionCount_ GUARDED_BY(sessionCountMutex_) = 0;
  // The host's calls on this object come from one thread at a time (see the interface).
  std::unique_ptr<Session> session_;
  mutable std::mutex callbackMutex_;
  std::map<int, DeviceCallback> deviceCallbacks_;  // guarded by callbackMutex_
  SCPacketCallback packetCallback_ = nullptr;      // guarded by callbackMutex_
  void* packetUser_ = nullptr;
};

}  // namespace vidora::capture

#endif  // VIDORA_CAPTURE_STREAMCAPTURECORE_H
