#ifndef VIDORA_CAPTURE_PREVIEWCONTEXT_H
#define VIDORA_CAPTURE_PREVIEWCONTEXT_H

// The process's one preview: a capture object opened on the preview's URL (video only),
// a search thread that grabs until it reaches the target time, and the record the host
// waits on. The host drives it from one thread; the search thread and the session thread
// touch only the record's open state and the running flag besides what is noted.

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>

#include "capture/AVFrameConvert.h"
#include "capture/PreviewPicture.h"
#include "vidora/sc_thread.h"
#include "vidora/stream_capture_engine.h"
#include "vidora/stream_capture_preview.h"

namespace vidora::capture {

class PreviewContext {
 public:
  static PreviewContext& Instance();

  SCPreviewRecord* Begin(const char* url, bool flip);
  void SetTarget(int64_t ms);
  void End();
  void StopSearch();
  // End without closing the capture object: search stopped, record freed, target reset.
  void Release();
  // The engine stops: end the preview and forget the capture object, which the engine
  // frees with the others. Called with the engine's global lock held.
  void StopForEngineStop();

 private:
  PreviewContext() = default;
  static void OnOpen(int code, const char* message, OpenCallbackContext* context, void* user);
  static void SearchThread(void* user, void* data);
  void Search();
  // False when the search should end (open failed, timed out or stopped).
  bool WaitForOpen();
  // Waits for the interval, returning early when the search is stopped: false then.
  bool PauseWhileRunning(std::chrono::milliseconds interval);
  void MakePicture(const SCFrame& frame);
  void Finish();
  void FreeRecord();
  int32_t OpenState();

  void* capture_ = nullptr;
  std::unique_ptr<AVFrameConvert> converter_;
  // The open callback (session thread) reaches the record through this lock; everything
  // else runs on the host's thread or on the search thread, which the host joins first.
  std::mutex recordMutex_;
  // Signalled under recordMutex_ when the open state changes or the search is stopped.
  std::condition_variable searchCondition_;
  std::unique_ptr<SCPreviewRecord> record_;
  bool flip_ = false;
  bool active_ = false;
  std::atomic<bool> running_{false};
  SCThread* thread_ = nullptr;
  int64_t targetMs_ = 0;
  int64_t lastProgressMs_ = 0;
  SCOpenSemRecord* openSem_ = nullptr;
  RgbaPicture scaled_;
  RgbaPicture rotated_;
  RgbaPicture flipped_;
};

}  // namespace vidora::capture

#endif  // VIDORA_CAPTURE_PREVIEWCONTEXT_H
