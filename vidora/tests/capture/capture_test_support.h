#ifndef VIDORA_TESTS_CAPTURE_CAPTURE_TEST_SUPPORT_H
#define VIDORA_TESTS_CAPTURE_CAPTURE_TEST_SUPPORT_H

// Shared pieces of the engine tests: media files that ffmpeg makes once per run, a
// loopback HTTP server, and a harness around one stream capture core.

#include <atomic>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "capture/StreamCaptureCore.h"

namespace capture_test {

// Makes the named fixture on first use; returns its path ("" when ffmpeg failed).
std::string MediaFile(const std::string& name);

// Serves the files of a folder on 127.0.0.1. Paths listed as truncated announce a
// longer body than they send and then drop the connection.
class LoopbackHttpServer {
 public:
  explicit LoopbackHttpServer(std::filesystem::path root);
  ~LoopbackHttpServer();
  LoopbackHttpServer(const LoopbackHttpServer&) = delete;
  LoopbackHttpServer& operator=(const LoopbackHttpServer&) = delete;

  void Truncate(const std::string& path) {
    std::lock_guard lock(mutex_);
    truncated_.push_back(path);
  }
  std::string Url(const std::string& path) const;
  bool ok() const { return listener_ >= 0; }

 private:
  void AcceptLoop();
  void Serve(int connection);

  std::filesystem::path root_;
  int listener_ = -1;
  uint16_t port_ = 0;
  std::atomic<bool> stop_{false};
  std::mutex mutex_;
  std::vector<std::string> truncated_;
  std::vector<std::thread> connections_;  // guarded by mutex_
  std::thread acceptThread_;
};

struct OpenResult {
  int code = -100;
  std::string message;
  bool hasContext = false;
  OpenCallbackContext context{};
  VideoStreamParams video{};
  AudioStreamParams audio{};
  bool hasVideo = false;
  bool hasAudio = false;
};

// One capture core with the engine started, and helpers to open and grab.
class CaptureHarness {
 public:
  CaptureHarness();
  ~CaptureHarness();

  vidora::capture::StreamCaptureCore& core() { return *core_; }
  int Open(const std::string& url, const SCConfiguration* configuration = nullptr);
  const OpenResult& result() const { return result_; }

  // Grabs frames of the type until `accept` returns true for one (true) or the time
  // runs out (false). Every grabbed frame is passed to `seen` first.
  bool GrabUntil(int mediaType, const std::function<bool(const SCFrame&)>& accept,
                 std::chrono::milliseconds timeout = std::chrono::seconds(10));

 private:
  static void OnOpen(int code, const char* message, OpenCallbackContext* context, void* user);

  std::unique_ptr<vidora::capture::StreamCaptureCore> core_;
  OpenResult result_;
};

}  // namespace capture_test

#endif  // VIDORA_TESTS_CAPTURE_CAPTURE_TEST_SUPPORT_H
