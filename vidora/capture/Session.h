#ifndef VIDORA_CAPTURE_SESSION_H
#define VIDORA_CAPTURE_SESSION_H

// One opening of an input by a stream capture core. The session thread opens the input
// (file, network URL, capture device or bytes and packets pushed by the host), starts a
// decoder per selected stream, reports the result, then runs the read loop: queueing
// packets within the read-ahead limits, seeking, looping, switching streams.

#include <array>
#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "base/thread_annotations.h"
#include "capture/BaseServices.h"
#include "capture/CaptureEngine.h"
#include "capture/Decoder.h"
#include "capture/PacketQueue.h"
#include "capture/SubtitleContext.h"
#include "media/av_ptr.h"
#include "vidora/stream_capture_engine.h"

extern "C" {
#include <libavformat/avformat.h>
}

namespace vidora::capture {

class StreamCaptureCore;

class Session {
 public:
  explicit Session(StreamCaptureCore* core);
  ~Session();
  Session(const Session&) = delete;
  Session& operator=(const Session&) = delete;

  SCThread* AsyncOpen(const char* url, const SCConfiguration* configuration, SCOpenCallback callback,
                  void* user);
  int Open(const char* url, const SCConfiguration* configuration, SCOpenCallback callback,
           void* user);
  void Close();
  void WaitUntilClose();

  // Requests from any thread; the read loop carries them out.
  void SeekFastPercent(double fraction);
  void SeekFastMs(int ms);
  void SeekMs(int ms);
  void SeekMs(int targetMs, int seekPositionMs);
  void SetLoop(bool loop);
  int GetStreamIndex(int mediaType, int* count);
  void SetStreamIndex(int mediaType, int position);
  void PushRawData(const uint8_t* bytes, int length);

  void SetInterruptCallback(SCInterruptCallback callback, void* user);
  SCOpenSemRecord* GetOpenSem() { return openSemRecord_.get(); }
  SCInterruptSemRecord* GetInterruptSem() { return interruptSemRecord_.get(); }
  StreamCaptureCore* GetCore();
  SCMediaInfo* GetMediaInfo();
  int GetPCount(int mediaType, int* count);
  int SeekCount() const { return seekCount_.load(); }
  // The hardware-device creation callback the owning core holds for the type.
  bool GetHWDeviceCtxCreateCallback(int type, SCHWDeviceCreateCallback& callback, void*& user);

  static bool IsFile(const std::string& path);
  static bool IsRealTime(AVFormatContext* context);
  static double get_rotation(AVStream* stream);

  // Pushed byte-stream reader ("bs://stream.raw").
  int ReadPacket(uint8_t* buffer, int size);
  // Pushed packet reader ("bs://dgram"): 0 with a packet, -1 when none is pushed.
  int ReadPacket(AVPacket* packet);

 private:
  struct ExactSeekRequest {
    int32_t targetMs;
    int32_t seekPositionMs;
  };

  static void ThreadMain(void* user, void* data);
  static int interrupt_callback(void* session);
  static int read_packet(void* opaque, uint8_t* buffer, int size);

  void Process();
  bool OpenInput();
  int OpenByKind(AVDictionary** options, std::vector<SCOption>& optionList);
  bool OpenPushedPackets();
  void ConsumeEngineOptions(std::vector<SCOption>& optionList);
  void ApplyFormatOptions(const std::vector<SCOption>& optionList, AVDictionary** options);
  void SelectStreams();
  // Both read the input: call them without coreMutex_.
  bool IsSingleFrame() EXCLUDES(coreMutex_);
  int64_t GetMediaDuration(float fraction) EXCLUDES(coreMutex_);
  void GetStreamParams(int mediaType);
  // Nominal frame duration in ms of the selected video or audio stream, else 0.
  double GetDuration(AVFormatContext* context, int mediaType) const;
  std::unique_ptr<DecoderParameters> MakeDecoderParameters(int mediaType, AVStream* stream);
  void StartDecoders() REQUIRES(coreMutex_);
  void OpenCallback(int code, const char* format, ...) __attribute__((format(printf, 3, 4)));
  void ReleaseSyncOpenMutex();
  void SetStreamIndexDefault(int mediaType, int position);

  // Read loop.
  void ReadLoop();
  bool HasEnoughPackets(PacketQueue* queue) const;
  void CarryOutSeeks(bool& atEnd) EXCLUDES(requestMutex_);
  bool SeekSet(AVFormatContext* context);
  bool SeekFastPercentInternal(AVFormatContext* context, double fraction, bool log);
  bool SeekFastMsInternal(AVFormatContext* context, bool log);
  bool SeekMsInternal(AVFormatContext* context, int targetMs, int seekPositionMs);
  void SwitchStreams();
  void ReportReadError(int code) EXCLUDES(coreMutex_);
  void WaitWake(int ms);
  void CleanUp();
  int PacketMediaType(int streamIndex) const;
  bool CoreAttached() EXCLUDES(coreMutex_);
  // The core's loop setting; false once detached.
  bool LoopSet() EXCLUDES(coreMutex_);

  std::atomic<int32_t> seekCount_{0};
  // Recursive: the host may call back into the session from the callbacks made under it.
  base::RecursiveMutex coreMutex_;
  StreamCaptureCore* core_ GUARDED_BY(coreMutex_);  // null once detached
  StreamCaptureCore* const owner_;    // outlives the session (it waits for its sessions)
  std::atomic<int32_t> openResultCode_{0};
  SCThread* thread_ = nullptr;
  std::string url_;

  bool synchronousOpen_ = false;
  base::Mutex syncMutex_;
  std::condition_variable_any syncCond_;
  bool openReported_ GUARDED_BY(syncMutex_) = false;
  base::Mutex wakeMutex_;
  std::condition_variable_any wakeCond_;
  base::Mutex closeMutex_;
  std::condition_variable_any closeCond_;

  std::atomic<bool> closing_{false};
  bool realTime_ = false;
  bool seekable_ = false;
  bool singlePicture_ = false;

  std::array<std::unique_ptr<PacketQueue>, kMediaTypeCount> packetQueues_;
  // Written by the session thread under coreMutex_, read by host threads under it; the
  // session thread itself reads them without it (so they carry no GUARDED_BY).
  std::array<int32_t, kMediaTypeCount> selectedStream_;
  std::array<std::vector<int>, kMediaTypeCount> streamLists_;
  SCConfiguration configuration_{};
  SCJob endJob_{};
  float bufferedSecondsThreshold_ = 1.0f;
  int64_t mediaDurationMs_ = 0;

  std::atomic<int32_t> fastSeekKind_{0};
  std::atomic<double> fastSeekPercent_{0};
  std::atomic<int32_t> fastSeekMs_{0};

  VideoStreamParams videoParams_{};
  AudioStreamParams audioParams_{};
  SubtitleStreamParams subtitleParams_{};
  OpenCallbackContext openContext_{};

  std::atomic<bool> loopRequested_{false};
  std::unique_ptr<SCMediaInfo> mediaInfo_;
  std::atomic<SCMediaInfo*> publishedMediaInfo_{nullptr};  // read by host threads
  std::string formatName_;
  std::string mediaInfoText_;

  std::array<int32_t, kMediaTypeCount> requestedStream_ GUARDED_BY(coreMutex_);
  std::atomic<bool> streamSwitchRequested_{false};
  std::unique_ptr<SubtitleContext> subtitleContext_;
  char message_[512] GUARDED_BY(coreMutex_) = {};

  std::atomic<int64_t> openDeadline_{INT64_MAX};
  bool lowDelay_ = false;
  int32_t threadCount_ = 0;

  media::InputContextPtr formatContext_;
  AVDictionary* options_ = nullptr;
  AVIOContext* customIo_ = nullptr;
  uint8_t* customIoBuffer_ = nullptr;
  static constexpr int kCustomIoBufferSize = 4096;

  base::Mutex rawMutex_;
  std::condition_variable_any rawPushed_;  // bytes or packets pushed, or the session closing
  std::vector<uint8_t> pushedBytes_ GUARDED_BY(rawMutex_);
  int32_t packetMode_ = -1;
  std::deque<media::PacketPtr> pushedPackets_ GUARDED_BY(rawMutex_);

  SCOpenCallback openCallback_ = nullptr;
  void* openUser_ = nullptr;
  SCInterruptCallback interruptCallback_ GUARDED_BY(coreMutex_) = nullptr;
  void* interruptUser_ GUARDED_BY(coreMutex_) = nullptr;

  std::unique_ptr<SCOpenSemRecord> openSemRecord_;
  std::unique_ptr<SCInterruptSemRecord> interruptSemRecord_;

  std::array<std::unique_ptr<Decoder>, kMediaTypeCount> decoders_;
  base::Mutex requestMutex_;  // exact-seek requests; decode threads add to them
  std::deque<ExactSeekRequest> exactSeekRequests_ GUARDED_BY(requestMutex_);
  bool forceSeek_ = false;
};

}  // namespace vidora::capture

#endif  // VIDORA_CAPTURE_SESSION_H
