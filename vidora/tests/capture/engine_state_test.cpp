#include <gtest/gtest.h>

#include <cstddef>
#include <cstring>
#include <string>

#include "capture/CaptureEngine.h"

extern "C" {
#include <libavutil/pixfmt.h>
}

namespace {

std::string gLastLog;
void CaptureLog(int32_t, const char* text) { gLastLog = text; }

TEST(CaptureConfiguration, ResetWritesTheDefaults) {
  SCConfiguration configuration;
  std::memset(&configuration, 0x5a, sizeof configuration);
  EXPECT_EQ(ResetConfiguration(&configuration), &configuration);
  EXPECT_EQ(configuration.captureWidth, 640);
  EXPECT_EQ(configuration.captureHeight, 480);
  EXPECT_FLOAT_EQ(configuration.captureFrameRate, 30.0f);
  EXPECT_EQ(configuration.outputFormat, -1);
  EXPECT_EQ(configuration.hardwareDecode, 1);
  EXPECT_EQ(configuration.softwareOutput, 1);
  EXPECT_EQ(configuration.inputKind, 0);
  EXPECT_EQ(configuration.hardwareDevice, 0);
  EXPECT_EQ(configuration.videoDisabled, 0);
  EXPECT_EQ(configuration.nativeDevice, nullptr);
  EXPECT_EQ(configuration.highBitDepthOutput, 0);
}

TEST(CaptureConfiguration, PixelFormatTableLookups) {
  EXPECT_EQ(Index2Format(0), AV_PIX_FMT_NONE);
  EXPECT_EQ(Index2Format(20), AV_PIX_FMT_VIDEOTOOLBOX);
  EXPECT_EQ(Index2Format(23), -2);
  EXPECT_EQ(Index2Format(-1), -2);
  EXPECT_EQ(Format2Index(AV_PIX_FMT_NONE), 0);
  EXPECT_EQ(Format2Index(AV_PIX_FMT_BGRA), 17);
  EXPECT_EQ(Format2Index(AV_PIX_FMT_YUV410P), -1);
  EXPECT_STREQ(Index2FormatStr(22), "HW_D3D11");
  EXPECT_EQ(Index2FormatStr(23), nullptr);
  EXPECT_STREQ(Format2Str(AV_PIX_FMT_NV12), "NV12");
  EXPECT_EQ(Format2Str(AV_PIX_FMT_YUV410P), nullptr);
}

TEST(CaptureConfiguration, FilterListKeepsOneEntryPerFormat) {
  AddPixelFormatFilter(AV_PIX_FMT_VAAPI);
  AddPixelFormatFilter(AV_PIX_FMT_VAAPI);
  EXPECT_EQ(vidora::capture::PixelFormatFilterList().size(), 1u);
  EXPECT_TRUE(vidora::capture::IsPixelFormatFiltered(AV_PIX_FMT_VAAPI));
  RemovePixelFormatFilter(AV_PIX_FMT_NV12);  // not listed: no change
  RemovePixelFormatFilter(AV_PIX_FMT_VAAPI);
  EXPECT_TRUE(vidora::capture::PixelFormatFilterList().empty());
}

TEST(CaptureConfiguration, PushBeforeStartIsRefusedAndLogged) {
  SetLogCallback(&CaptureLog);
  SCJob job{[](void*) {}, nullptr};
  EXPECT_EQ(PushToGlobalThreadPoolCore(&job), -1);
  EXPECT_EQ(gLastLog,
            "Please use the InitializeDozeduRuruduzEdi function to initialize before calling "
            "PushToGlobalThreadPoolCore");
  SetLogCallback(nullptr);

  vidora::capture::CaptureEngineStart();
  EXPECT_TRUE(vidora::capture::CaptureEngineIsInitialised());
  EXPECT_EQ(PushToGlobalThreadPoolCore(&job), 0);
  vidora::capture::CaptureEngineStop();
  EXPECT_FALSE(vidora::capture::CaptureEngineIsInitialised());
}

TEST(CaptureConfiguration, OpenHandOffRecordIsPacked) {
  struct Case {
    const char* field;
    size_t offset;
    size_t expected;
  } cases[] = {
      {"semaphore", offsetof(SCOpenSemRecord, semaphore), 0},
      {"code", offsetof(SCOpenSemRecord, code), 8},
      {"message", offsetof(SCOpenSemRecord, message), 12},
      {"context", offsetof(SCOpenSemRecord, context), 20},
      {"size", sizeof(SCOpenSemRecord), 28},
  };
  for (const Case& c : cases) EXPECT_EQ(c.offset, c.expected) << c.field;
}

}  // namespace
