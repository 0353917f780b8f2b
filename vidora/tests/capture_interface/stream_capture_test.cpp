// The stream capture interface's forwarding functions and the StreamCapture_ family over a
// local file.

#include <atomic>
#include <condition_variable>
#include <fstream>
#include <future>
#include <iterator>
#include <mutex>
#include <thread>

#include <gtest/gtest.h>
#include <stb/stb_image.h>

#include "interface_test_support.h"
#include "testsupport/child_process.h"
#include "testsupport/deadline.h"
#include "testsupport/http_test_server.h"
#include "testsupport/loopback_services.h"
#include "vidora/stream_capture.h"
#include "vidora/stream_capture_frames.h"

extern "C" {
#include <libavutil/frame.h>
}

namespace {

using interface_test::LibraryScope;
using namespace std::chrono_literals;

constexpr int kVideo = 0;
constexpr int kAudio = 1;

struct OpenOutcome {
  std::atomic<int> calls{0};
  std::atomic<int> code{-100};
  int64_t durationMs = -1;
};

void OnOpen(int code, const char*, OpenCallbackContext* context, void* user) {
  auto* outcome = static_cast<OpenOutcome*>(user);
  outcome->durationMs = context ? context->durationMs : -1;
  outcome->code = code;
  ++outcome->calls;
}

class StreamCapture : public ::testing::Test {
 protected:
  LibraryScope library_;
};

TEST_F(StreamCapture, SynchronousOpenAndQueries) {
  const std::string file = interface_test::MediaFile("plain.mp4");
  ASSERT_FALSE(file.empty());
  void* capture = CreateStreamCapture();
  SCConfiguration configuration;
  ResetConfiguration(&configuration);
  OpenOutcome outcome;
  ASSERT_EQ(OpenStreamCapture(capture, file.c_str(), &configuration, &OnOpen, &outcome), 0);
  EXPECT_EQ(outcome.calls.load(), 1);
  int count = -1;
  EXPECT_EQ(GetStreamIndex(capture, kVideo, &count), 0);
  EXPECT_EQ(count, 1);
  EXPECT_EQ(GetStreamIndex(capture, 3, &count), -1);  // no subtitles
  SCMediaInfo* info = GetMediaInfo(capture);
  ASSERT_NE(info, nullptr);
  EXPECT_NEAR(static_cast<double>(info->durationMs), 4000, 200);

  SCFrame* frame = nullptr;
  ASSERT_TRUE(zeph::testing::waitUntil([&] { return TryGrabFrame(capture, kAudio, &frame) == 1; },
                                       5s));
  EXPECT_EQ(frame->mediaType, kAudio);
  FrameMoveToLast(capture, kAudio);

  // A decoded picture of the engine saves as it is shown.
  zeph::testing::TemporaryFolder folder;
  const auto path = folder.path() / "grabbed.png";
  ASSERT_TRUE(zeph::testing::waitUntil(
      [&] { return TryGrabFrame(capture, kVideo, &frame) == 1 && !frame->endOfStream; }, 5s));
  ASSERT_EQ(SaveSCFrameToLocal(frame, 0, path.c_str()), SC_SAVE_OK);
  FrameMoveToLast(capture, kVideo);
  int width = 0, height = 0, channels = 0;
  ASSERT_EQ(stbi_info(path.c_str(), &width, &height, &channels), 1);
  EXPECT_EQ(width, 320);
  EXPECT_EQ(height, 240);

  int packets = -1;
  int frames = -1;
  EXPECT_EQ(GetPFCount(capture, kVideo, &packets, &frames), 0);
  EXPECT_GE(frames, 0);
  CloseStreamCapture(capture);
  EXPECT_EQ(TryGrabFrame(capture, kVideo, &frame), -1);  // no session after the close
  ReleaseStreamCapture(capture);
}

// An input without a stated duration is read a second time to find it; the session holds
// no lock over that read, so a host's stream query is answered while it runs.
TEST_F(StreamCapture, QueriesAreAnsweredWhileTheDurationIsProbed) {
  const std::string file = interface_test::MediaFile("unknown_duration.mkv");
  ASSERT_FALSE(file.empty());
  std::ifstream in(file, std::ios::binary);
  const std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};

  // The first request gets the file; the probe's request is held until the test lets it go.
  std::mutex mutex;
  std::condition_variable changed;
  int served = 0;
  bool probing = false;
  bool released = false;
  auto server = zeph::testing::HttpTestServer::start([&](const zeph::testing::HttpRequest&) {
    std::unique_lock lock(mutex);
    if (served++ == 0) return zeph::testing::HttpResponse{200, {}, bytes};
    probing = true;
    changed.notify_all();
    changed.wait(lock, [&] { return released; });
    return zeph::testing::HttpResponse{503, {}, ""};
  });
  ASSERT_NE(server, nullptr);
  auto release = [&] {
    std::lock_guard lock(mutex);
    released = true;
    changed.notify_all();
  };

  void* capture = CreateStreamCapture();
  SCConfiguration configuration;
  ResetConfiguration(&configuration);
  OpenOutcome outcome;
  const std::string url = server->baseUrl() + "/unknown_duration.mkv";
  AsyncOpenStreamCapture(capture, url.c_str(), &configuration, &OnOpen, &outcome);
  bool reached = false;
  {
    std::unique_lock lock(mutex);
    reached = changed.wait_for(lock, zeph::testing::allowed(10s), [&] { return probing; });
  }
  if (reached) {
    auto query = std::async(std::launch::async, [&] {
      int count = -1;
      const int index = GetStreamIndex(capture, kVideo, &count);
      return std::pair{index, count};
    });
    const bool answered = query.wait_for(zeph::testing::allowed(5s)) == std::future_status::ready;
    release();
    EXPECT_TRUE(answered) << "the stream query waited for the duration probe";
    const auto [index, count] = query.get();
    EXPECT_EQ(index, 0);
    EXPECT_EQ(count, 1);
  }
  release();
  EXPECT_TRUE(reached) << "the open never probed the duration";
  ASSERT_TRUE(zeph::testing::waitUntil([&] { return outcome.calls.load() == 1; }, 10s));
  EXPECT_EQ(outcome.code.load(), 0);
  CloseStreamCapture(capture);
  ReleaseStreamCapture(capture);
}

TEST_F(StreamCapture, FamilyHandsOutFFmpegFramesUntilTheEndMarker) {
  const std::string file = interface_test::MediaFile("plain.mp4");
  ASSERT_FALSE(file.empty());
  void* capture = StreamCapture_Create();
  StreamCaptureOpenParams params{0, 0, nullptr};
  OpenOutcome outcome;
  StreamCapture_AsyncOpen(capture, file.c_str(), &params, &OnOpen, nullptr, &outcome);
  ASSERT_TRUE(zeph::testing::waitUntil([&] { return outcome.calls > 0; }, 10s));
  ASSERT_EQ(outcome.code.load(), 0);

  int pictures = 0;
  int64_t lastMs = -1;
  bool ended = false;
  const auto deadline = std::chrono::steady_clock::now() + zeph::testing::allowed(15s);
  while (!ended && std::chrono::steady_clock::now() < deadline) {
    AVFrame* frame = reinterpret_cast<AVFrame*>(1);
    int64_t ms = -1;
    const int result = StreamCapture_TryGrabFrame(capture, kVideo, &frame, &ms);
    if (result == 1) {
      if (frame) {
        EXPECT_EQ(frame->width, 320);
        EXPECT_GE(ms, lastMs);
        lastMs = ms;
        ++pictures;
      } else {
        ended = true;  // the end marker carries no frame, nor a time
        EXPECT_EQ(ms, -1);
      }
      StreamCapture_FrameMoveToLast(capture, kVideo);
    } else {
      EXPECT_EQ(frame, nullptr);
      EXPECT_EQ(ms, -1);
      std::this_thread::sleep_for(2ms);
    }
  }
  EXPECT_TRUE(ended);
  EXPECT_GT(pictures, 90);
  StreamCapture_Release(capture);
}

}  // namespace
