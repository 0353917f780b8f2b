#include "decoder/stall_bookkeeping.h"

#include <cstring>
#include <ctime>

extern "C" {
#include <libavutil/error.h>
}

namespace vidora::decoder {

namespace {

constexpr const char* kStageNames[] = {
    "avcodec_send_packet",
    "avcodec_receive_frame",
    "av_hwframe_transfer_data",
    "writeFrameToHandle",
};
constexpr const char* kUnknownStage = "unknown";
constexpr const char* kUnknownError = "Unknown error";
constexpr uint32_t kLastCountedStage = 2;
constexpr uint32_t kLastInjectableStage = 3;

// Copies text into a fixed field, cut to the field size minus one and NUL-terminated.
template <size_t N>
void copyText(char (&field)[N], const char* text) {
  std::strncpy(field, text, N - 1);
  field[N - 1] = '\0';
}

bool isErrorCode(int code) {
  return code < 0 && code != AVERROR(EAGAIN) && code != AVERROR_EOF;
}

}  // namespace

const char* stageName(uint32_t stage) {
  return stage <= kLastInjectableStage ? kStageNames[stage] : kUnknownStage;
}

int64_t StallBookkeeping::steadyMillis() {
  timespec now{};
  clock_gettime(CLOCK_MONOTONIC, &now);
  const int64_t nanos = int64_t{now.tv_sec} * 1'000'000'000 + now.tv_nsec;
  return nanos / 1'000'000;
}

int64_t StallBookkeeping::beginStage(uint32_t stage) {
  const int64_t started = clock_();
  std::lock_guard lock(mutex_);
  current_stage_ = static_cast<int32_t>(stage);
  stage_start_ = started;
  counted_ = false;
  return started;
}

void StallBookkeeping::noteLongestLocked(uint32_t stage, int64_t elapsed) {
  if (!longest_known_ || longest_stall_ < elapsed) {
    longest_known_ = true;
    longest_stall_ = elapsed;
    longest_stage_ = static_cast<int32_t>(stage);
  }
}

void StallBookkeeping::endStage(uint32_t stage, int64_t started) {
  int64_t elapsed = clock_() - started;
  if (elapsed < 0) elapsed = 0;
  std::lock_guard lock(mutex_);
  const bool same = current_stage_ == static_cast<int32_t>(stage) && stage_start_ == started;
  noteLongestLocked(stage, elapsed);
  // A stall that a poll already counted while it ran is not counted again.
  if (threshold_ >= 1 && elapsed >= threshold_ && (!same || !counted_)) ++stall_count_;
  if (same) {
    current_stage_ = -1;
    stage_start_ = -1;
    counted_ = false;
  }
}

void StallBookkeeping::recordResult(uint32_t stage, int code, uint64_t count) {
  if (stage > kLastCountedStage || !isErrorCode(code)) return;
  std::lock_guard lock(mutex_);
  errors_[{stage, code}] += count;
}

void StallBookkeeping::resetForOpen() {
  {
    std::lock_guard lock(mutex_);
    current_stage_ = -1;
    stage_start_ = -1;
    counted_ = false;
    longest_known_ = false;
    longest_stall_ = 0;
    longest_stage_ = -1;
    stall_count_ = 0;
    errors_.clear();
  }
  last_error_.store(0);
}

int StallBookkeeping::setThreshold(int64_t ms) {
  if (ms < 0) return -1;
  std::lock_guard lock(mutex_);
  threshold_ = ms;
  stall_count_ = 0;
  counted_ = false;
  return 0;
}

int StallBookkeeping::getTimeout(LM_DecoderTimeoutInfo* info) {
  if (info == nullptr) return -1;
  std::memset(info, 0, sizeof(*info));
  const int64_t now = clock_();
  std::lock_guard lock(mutex_);
  if (current_stage_ < 0 && !longest_known_) return 0;
  if (current_stage_ >= 0) {
    const int64_t elapsed = now - stage_start_;
    noteLongestLocked(static_cast<uint32_t>(current_stage_), elapsed > 0 ? elapsed : 0);
    if (threshold_ >= 1 && elapsed >= threshold_ && !counted_) {
      ++stall_count_;
      counted_ = true;
    }
  }
  info->stage = static_cast<uint32_t>(longest_stage_);
  info->stallMs = longest_stall_;
  copyText(info->stageName, stageName(static_cast<uint32_t>(longest_stage_)));
  info->stallCount = stall_count_;
  return 1;
}

int StallBookkeeping::getErrorTable(LM_DecoderErrorInfo* entries, int32_t capacity) {
  if (capacity < 0 || (entries == nullptr && capacity > 0)) return -1;
  std::lock_guard lock(mutex_);
  const int entry_count = static_cast<int>(errors_.size());
  if (capacity == 0) return entry_count;
  int filled = 0;
  for (const auto& [key, count] : errors_) {
    if (filled >= capacity) break;
    LM_DecoderErrorInfo& entry = entries[filled++];
    std::memset(&entry, 0, sizeof(entry));
    entry.stage = key.first;
    entry.code = key.second;
    entry.count = count;
    copyText(entry.stageName, stageName(key.first));
    if (av_strerror(key.second, entry.text, sizeof(entry.text)) < 0) {
      copyText(entry.text, kUnknownError);
    }
  }
  return entry_count;
}

int StallBookkeeping::testTimeout(uint32_t stage, int64_t ms) {
  if (stage > kLastInjectableStage || ms < 0) return -1;
  std::lock_guard lock(mutex_);
  noteLongestLocked(stage, ms);
  if (threshold_ >= 1 && ms >= threshold_) ++stall_count_;
  return 0;
}

int StallBookkeeping::testDecodeError(uint32_t stage, int32_t code, int32_t count) {
  if (stage > kLastCountedStage || code >= 0 || count <= 0) return -1;
  recordResult(stage, code, static_cast<uint64_t>(count));
  return 0;
}

}  // namespace vidora::decoder
