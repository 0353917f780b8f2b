// The capture core around its sessions: calls without a session, replacing a session,
// the open deadline of live inputs, refused formats and the semaphore hand-off.

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <thread>

#include "capture_test_support.h"
#include "testsupport/child_process.h"

using capture_test::CaptureHarness;
using capture_test::MediaFile;

namespace {

TEST(CaptureCore, CallsWithoutASessionAnswerAsDocumented) {
  CaptureHarness harness;
  int packets = 0, frames = 0;
  SCFrame* frame = nullptr;
  EXPECT_EQ(harness.core().GetPFCount(AVMEDIA_TYPE_VIDEO, &packets, &frames), -1);
  EXPECT_EQ(harness.core().TryGrabFrame(AVMEDIA_TYPE_VIDEO, &frame), -1);
  EXPECT_EQ(harness.core().TryGrabLastFrame(AVMEDIA_TYPE_VIDEO, &frame), -1);
  EXPECT_EQ(harness.core().GetStreamIndex(AVMEDIA_TYPE_AUDIO, nullptr), -1);
  EXPECT_EQ(harness.core().GetMediaInfo(), nullptr);
  EXPECT_EQ(harness.core().GetSubtitle(nullptr), nullptr);
}

TEST(CaptureCore, OpeningAgainReplacesTheSession) {
  CaptureHarness harness;
  ASSERT_EQ(harness.Open(MediaFile("long.mkv")), 0);
  ASSERT_EQ(harness.Open(MediaFile("clip.flv")), 0);
  EXPECT_TRUE(harness.GrabUntil(AVMEDIA_TYPE_VIDEO, [](const SCFrame& frame) {
    EXPECT_EQ(frame.width, 320);  // the second input, not the 160-pixel first one
    return true;
  }));
  harness.core().Close();
  SCFrame* frame = nullptr;
  EXPECT_EQ(harness.core().TryGrabFrame(AVMEDIA_TYPE_VIDEO, &frame), -1);
}

TEST(CaptureCore, OpenTimeoutEndsAHangingLiveOpen) {
  // A peer that accepts the connection and never answers.
  int listener = ::socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t length = sizeof address;
  ASSERT_EQ(::bind(listener, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
  ASSERT_EQ(::listen(listener, 4), 0);
  ASSERT_EQ(::getsockname(listener, reinterpret_cast<sockaddr*>(&address), &length), 0);
  const std::string url = "rtsp://127.0.0.1:" + std::to_string(ntohs(address.sin_port)) + "/live";

  CaptureHarness harness;
  harness.core().SetOpenOptions("open_timeout 500;low_delay;rtsp_transport tcp");
  SCConfiguration configuration;
  ResetConfiguration(&configuration);
  configuration.inputKind = SC_INPUT_URL_WITH_OPTIONS;
  const auto start = std::chrono::steady_clock::now();
  EXPECT_EQ(harness.Open(url, &configuration), -3);
  const auto elapsed = std::chrono::steady_clock::now() - start;
  EXPECT_GE(elapsed, std::chrono::milliseconds(400));
  EXPECT_LT(elapsed, std::chrono::seconds(5));
  EXPECT_FALSE(harness.result().message.empty());
  ::close(listener);
}

TEST(CaptureCore, SwfInputsAreRefused) {
  const std::string path = MediaFile("clip.swf");
  ASSERT_FALSE(path.empty());
  CaptureHarness harness;
  EXPECT_EQ(harness.Open(path), -3);
  EXPECT_EQ(harness.result().message, "The current version does not support SWF");
}

TEST(CaptureCore, SemaphoreModeHandsTheOpenResultOver) {
  EnableCallbackSem(1);
  // In this mode every log line waits for a host thread to take it.
  std::atomic<bool> stop{false};
  std::thread logReader([&] {
    SCLogRecord* record = GetLogSem();
    while (!stop) {
      if (SCSemaphore_WaitTimeout(record->ready, 20) == 0) SemaphorePost(record->done);
    }
  });
  {
    CaptureHarness harness;
    ASSERT_NE(harness.core().AsyncOpen(MediaFile("clip.flv").c_str(), nullptr, nullptr, nullptr),
              nullptr);
    SCOpenSemRecord* record = harness.core().GetOpenSem();
    ASSERT_NE(record, nullptr);
    ASSERT_EQ(SCSemaphore_WaitTimeout(static_cast<SCSemaphore*>(record->semaphore), 10000), 0);
    EXPECT_EQ(record->code, 0);
    EXPECT_STREQ(record->message, "No error");
    ASSERT_NE(record->context, nullptr);
    EXPECT_NE(record->context->video, nullptr);
    harness.core().Close();
  }
  stop = true;
  logReader.join();
  EnableCallbackSem(0);
}

}  // namespace

namespace {

TEST(CaptureCore, WorksWithoutTheEnginePool) {
  // The pool is stopped here; sessions are then deleted and counted down in place, so
  // closing and destroying the core still return.
  vidora::capture::CaptureEngineStop();
  {
    auto core = std::make_unique<vidora::capture::StreamCaptureCore>();
    SCConfiguration configuration;
    ResetConfiguration(&configuration);
    EXPECT_EQ(core->Open(MediaFile("clip.flv").c_str(), &configuration, nullptr, nullptr), 0);
    core->Close();
  }
  vidora::capture::CaptureEngineStart();
}

}  // namespace
