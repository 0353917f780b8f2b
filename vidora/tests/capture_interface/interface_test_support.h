#ifndef VIDORA_TESTS_CAPTURE_INTERFACE_INTERFACE_TEST_SUPPORT_H
#define VIDORA_TESTS_CAPTURE_INTERFACE_INTERFACE_TEST_SUPPORT_H

// Pieces shared by the interface tests: the library started for one test, the log lines
// the library writes meanwhile, and a URL-mode decoder that records what it reports.

#include <atomic>
#include <chrono>
#include <cstdint>
#include <mutex>
#include <string>
#include <vector>

#include "vidora/vidora_decoder.h"

namespace interface_test {

// A media file that ffmpeg makes once per run: "plain.mp4" (4 s of 320 x 240 video at 25
// frames a second with a tone), "long.mkv" (20 s, smaller), "rotated.mp4" (plain.mp4
// turned by 90 degrees). "" when ffmpeg failed.
std::string MediaFile(const std::string& name);

struct LogLine {
  int level;
  std::string text;
};

// Collects the library's log lines while it lives.
class LogCollector {
 public:
  LogCollector();
  ~LogCollector();
  bool Contains(int level, const std::string& text) const;

 private:
  static void OnLog(int32_t level, const char* text);
};

// LM_Initialize for the lifetime of the object.
class LibraryScope {
 public:
  LibraryScope();
  ~LibraryScope();
};

// One URL-mode decoder and what its callbacks reported.
class UrlDecoderProbe {
 public:
  UrlDecoderProbe();
  ~UrlDecoderProbe();

  LM_Decoder* decoder() { return decoder_; }
  int Open(const std::string& url, const char* options = nullptr);
  // Waits for the open callback; false on time-out.
  bool WaitForOpen(std::chrono::milliseconds timeout = std::chrono::seconds(10));
  int openResult() const { return openResult_; }
  int64_t durationMs() const { return durationMs_; }
  const std::string& openMessage() const { return openMessage_; }
  int openCalls() const { return openCalls_; }
  int interrupts() const { return interrupts_; }
  int packets() const { return packets_; }
  // Whether an open callback ever came with a null message or context.
  bool nullContextSeen() const { return nullContextSeen_; }
  // Grabs and releases frames of the stream until the grab answers `wanted` (or a frame
  // when wanted is 1); counts frames on the way. False on time-out.
  bool GrabUntil(uint32_t stream, int wanted, int* frames = nullptr,
                 std::chrono::milliseconds timeout = std::chrono::seconds(15));

 private:
  static void OnOpen(int result, const char* message, LM_DecoderOpenContext* context, void* user);
  static void OnPacket(LM_Decoder*, int, struct AVPacket*, void* user);
  static void OnInterrupt(LM_Decoder*, int, char*, void* user);

  LM_Decoder* decoder_;
  mutable std::mutex mutex_;
  std::string openMessage_;
  std::atomic<int> openResult_{-100};
  std::atomic<int64_t> durationMs_{-1};
  std::atomic<int> openCalls_{0};
  std::atomic<int> interrupts_{0};
  std::atomic<int> packets_{0};
  std::atomic<bool> nullContextSeen_{false};
};

}  // namespace interface_test

#endif  // VIDORA_TESTS_CAPTURE_INTERFACE_INTERFACE_TEST_SUPPORT_H
