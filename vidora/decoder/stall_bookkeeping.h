#ifndef VIDORA_DECODER_STALL_BOOKKEEPING_H
#define VIDORA_DECODER_STALL_BOOKKEEPING_H

#include <atomic>
#include <cstdint>
#include <map>
#include <mutex>
#include <utility>

#include "vidora/vidora_decoder.h"

namespace vidora::decoder {

// Stages whose FFmpeg calls a decoder times.
enum DecodeStage : uint32_t {
  kStageSendPacket = 0,
  kStageReceiveFrame = 1,
  kStageTransferData = 2,
  kStageWriteFrameToHandle = 3,  // only ever injected
};

// The name of a stage as the records carry it; "unknown" for any other number.
const char* stageName(uint32_t stage);

// Times each call into FFmpeg's decoding steps, keeps the longest stall, counts stalls
// that reach the host's threshold, counts the error codes of each step and keeps the last
// error. One lock guards everything but the last error, which is atomic.
class StallBookkeeping {
 public:
  // Milliseconds of a monotonic clock; tests give their own clock.
  using Clock = int64_t (*)();
  static int64_t steadyMillis();

  explicit StallBookkeeping(Clock clock = &steadyMillis) : clock_(clock) {}

  // Around each timed FFmpeg call: begin returns the start time that end takes back.
  int64_t beginStage(uint32_t stage);
  void endStage(uint32_t stage, int64_t started);
  // Counts `count` results `code` of `stage`; success, EAGAIN and end of file are not
  // errors and stages above 2 are not counted.
  void recordResult(uint32_t stage, int code, uint64_t count);

  // Opening a decoder resets everything but the threshold.
  void resetForOpen();

  void setLastError(int32_t code) { last_error_.store(code); }
  int32_t lastError() const { return last_error_.load(); }

  // The exported queries and test hooks; results as the interface defines them.
  int setThreshold(int64_t ms);
  int getTimeout(LM_DecoderTimeoutInfo* info);
  int getErrorTable(LM_DecoderErrorInfo* entries, int32_t capacity);
  int testTimeout(uint32_t stage, int64_t ms);
  int testDecodeError(uint32_t stage, int32_t code, int32_t count);

 private:
  void noteLongestLocked(uint32_t stage, int64_t elapsed);

  const Clock clock_;
  std::mutex mutex_;
  int32_t current_stage_ = -1;
  int64_t stage_start_ = -1;
  bool counted_ = false;
  bool longest_known_ = false;
  int64_t longest_stall_ = 0;
  int32_t longest_stage_ = -1;
  int64_t threshold_ = 0;
  int64_t stall_count_ = 0;
  std::map<std::pair<uint32_t, int32_t>, uint64_t> errors_;
  std::atomic<int32_t> last_error_{0};
};

}  // namespace vidora::decoder

#endif  // VIDORA_DECODER_STALL_BOOKKEEPING_H
