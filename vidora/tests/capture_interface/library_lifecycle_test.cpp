// Library start and stop, and the stream capture interface's answers around them.

#include <cstdarg>
#include <string>

#include <gtest/gtest.h>

#include "capture/CaptureList.h"
#include "capture/StreamCaptureInterface.h"
#include "interface_test_support.h"
#include "vidora/stream_capture.h"
#include "vidora/vidora_decoder_url.h"
#include "vidora/vidora_library.h"

namespace {

using interface_test::LibraryScope;
using interface_test::LogCollector;
using interface_test::UrlDecoderProbe;
using vidora::capture::CaptureList;

std::string NotInitialised(const std::string& name) {
  return "Please use the InitializeDozeduRuruduzEdi function to initialize before calling " + name;
}

TEST(LibraryLifecycle, CallsBeforeInitialisationAnswerTheirFallbacks) {
  LogCollector log;
  EXPECT_EQ(CreateStreamCapture(), nullptr);
  EXPECT_TRUE(log.Contains(3, NotInitialised("CreateStreamCapture")));
  EXPECT_EQ(OpenStreamCapture(nullptr, "x", nullptr, nullptr, nullptr), -1);
  int count = 7;
  EXPECT_EQ(GetStreamIndex(nullptr, 0, &count), -1);
  EXPECT_EQ(GetMediaInfo(nullptr), nullptr);
  EXPECT_EQ(SetExternTextureProcessCallback(), -1);
  TerminateDozeduRuruduzEdi();  // without a start: nothing happens

  UrlDecoderProbe probe;
  EXPECT_EQ(probe.Open("file.mp4"), -2);
  LM_DecoderFrame* frame = nullptr;
  EXPECT_EQ(Decoder_TryGrabFrame(probe.decoder(), 0, &frame, nullptr), -3);  // left closed
  EXPECT_EQ(probe.openCalls(), 0);
}

void LogThroughFFmpegCallback(const char* format, ...) {
  va_list arguments;
  va_start(arguments, format);
  internal_log_callback(nullptr, 16, format, arguments);
  va_end(arguments);
}

TEST(LibraryLifecycle, FFmpegLogCallbackFormatsAtLevelZeroWithin1024Bytes) {
  LogCollector log;
  LogThroughFFmpegCallback("stream %d of %s", 2, "clip.mp4");
  EXPECT_TRUE(log.Contains(0, "stream 2 of clip.mp4"));
  const std::string longText(2000, 'x');
  LogThroughFFmpegCallback("%s", longText.c_str());
  EXPECT_TRUE(log.Contains(0, std::string(1023, 'x')));
}

TEST(LibraryLifecycle, StartsOnceAndStopsTwiceInOneProcess) {
  for (int round = 0; round < 2; ++round) {
    LM_Initialize(1);
    LM_Initialize(1);  // the second start finds the engine running
    void* first = CreateStreamCapture();
    void* second = StreamCapture_Create();
    void* third = CreateStreamCapture();
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    ASSERT_NE(third, nullptr);
    EXPECT_EQ(CaptureList::Instance().Count(), 3);
    ReleaseStreamCapture(second);
    EXPECT_EQ(CaptureList::Instance().Count(), 2);
    LM_Terminate();  // releases what the host left
    EXPECT_EQ(CaptureList::Instance().Count(), 0);
    EXPECT_EQ(CreateStreamCapture(), nullptr);
  }
}

TEST(LibraryLifecycle, ReleasingAnUnlistedObjectOnlyLogs) {
  LibraryScope library;
  LogCollector log;
  void* capture = CreateStreamCapture();
  ReleaseStreamCapture(capture);
  int notAnObject = 0;
  ReleaseStreamCapture(&notAnObject);
  EXPECT_TRUE(log.Contains(3, "List does not contain DozeduRuruduzEdi"));
}

// The engine's stop must not free a capture object that a URL-mode decoder owns: the
// decoder is closed and released after the stop, and again after a restart.
TEST(LibraryLifecycle, StopLeavesUrlDecodersTheirCaptureObject) {
  const std::string file = interface_test::MediaFile("plain.mp4");
  ASSERT_FALSE(file.empty());
  for (int round = 0; round < 2; ++round) {
    auto probe = std::make_unique<UrlDecoderProbe>();
    LM_Initialize(1);
    ASSERT_EQ(probe->Open(file), 0);
    ASSERT_TRUE(probe->WaitForOpen());
    ASSERT_TRUE(probe->GrabUntil(0, 1));
    LM_Terminate();
    EXPECT_EQ(CaptureList::Instance().Count(), 0);
    if (round == 1) LM_Initialize(1);  // a restarted engine does not know the old object
    Decoder_Close(probe->decoder());
    probe.reset();
    if (round == 1) LM_Terminate();
  }
}

}  // namespace
