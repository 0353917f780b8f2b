// Stall and error bookkeeping: the bookkeeping on a clock the test moves, and
// the exported queries and test hooks on a real handle.

#include "decoder/stall_bookkeeping.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>

extern "C" {
#include <libavutil/error.h>
}

#include "vidora/vidora_decoder.h"

namespace vidora::decoder {
namespace {

int64_t g_now = 0;
int64_t fakeClock() { return g_now; }

class FakeClockTest : public ::testing::Test {
 protected:
  void SetUp() override { g_now = 10'000; }
  StallBookkeeping stalls_{&fakeClock};
};

TEST_F(FakeClockTest, LongSendPolledWhileRunningIsCountedOnce) {
  ASSERT_EQ(stalls_.setThreshold(1000), 0);
  const int64_t started = stalls_.beginStage(kStageSendPacket);
  g_now += 1500;
  LM_DecoderTimeoutInfo info{};
  ASSERT_EQ(stalls_.getTimeout(&info), 1);
  EXPECT_EQ(info.stallCount, 1);
  EXPECT_EQ(info.stallMs, 1500);
  g_now += 1000;
  stalls_.endStage(kStageSendPacket, started);
  ASSERT_EQ(stalls_.getTimeout(&info), 1);
  EXPECT_EQ(info.stallCount, 1);
  EXPECT_EQ(info.stallMs, 2500);
  EXPECT_EQ(info.stage, kStageSendPacket);
  EXPECT_STREQ(info.stageName, "avcodec_send_packet");
}

TEST_F(FakeClockTest, ThresholdZeroTracksTheLongestStallWithoutCounting) {
  const int64_t started = stalls_.beginStage(kStageReceiveFrame);
  g_now += 4000;
  stalls_.endStage(kStageReceiveFrame, started);
  LM_DecoderTimeoutInfo info{};
  ASSERT_EQ(stalls_.getTimeout(&info), 1);
  EXPECT_EQ(info.stallCount, 0);
  EXPECT_EQ(info.stallMs, 4000);
  EXPECT_STREQ(info.stageName, "avcodec_receive_frame");
}

TEST_F(FakeClockTest, ShortStallsAreNotCountedLongOnesAre) {
  stalls_.setThreshold(100);
  for (int64_t length : {50, 99, 100, 250}) {
    const int64_t started = stalls_.beginStage(kStageSendPacket);
    g_now += length;
    stalls_.endStage(kStageSendPacket, started);
  }
  LM_DecoderTimeoutInfo info{};
  stalls_.getTimeout(&info);
  EXPECT_EQ(info.stallCount, 2);
  EXPECT_EQ(info.stallMs, 250);
}

TEST_F(FakeClockTest, ABackwardsClockCountsAsZero) {
  const int64_t started = stalls_.beginStage(kStageTransferData);
  g_now -= 500;
  stalls_.endStage(kStageTransferData, started);
  LM_DecoderTimeoutInfo info{};
  ASSERT_EQ(stalls_.getTimeout(&info), 1);
  EXPECT_EQ(info.stallMs, 0);
  EXPECT_EQ(info.stage, kStageTransferData);
}

TEST_F(FakeClockTest, SettingTheThresholdResetsTheCountButKeepsTheLongest) {
  stalls_.setThreshold(10);
  stalls_.testTimeout(kStageSendPacket, 20);
  LM_DecoderTimeoutInfo info{};
  stalls_.getTimeout(&info);
  EXPECT_EQ(info.stallCount, 1);
  stalls_.setThreshold(5);
  stalls_.getTimeout(&info);
  EXPECT_EQ(info.stallCount, 0);
  EXPECT_EQ(info.stallMs, 20);
}

TEST_F(FakeClockTest, OpenResetsEverythingButTheThreshold) {
  stalls_.setThreshold(10);
  stalls_.testTimeout(kStageSendPacket, 20);
  stalls_.recordResult(kStageSendPacket, AVERROR_INVALIDDATA, 1);
  stalls_.setLastError(-5);
  stalls_.resetForOpen();
  LM_DecoderTimeoutInfo info{};
  EXPECT_EQ(stalls_.getTimeout(&info), 0);
  EXPECT_EQ(stalls_.getErrorTable(nullptr, 0), 0);
  EXPECT_EQ(stalls_.lastError(), 0);
  stalls_.testTimeout(kStageSendPacket, 10);
  stalls_.getTimeout(&info);
  EXPECT_EQ(info.stallCount, 1) << "the threshold of 10 survived the open";
}

TEST(StageNames, NumbersAndNames) {
  EXPECT_STREQ(stageName(0), "avcodec_send_packet");
  EXPECT_STREQ(stageName(1), "avcodec_receive_frame");
  EXPECT_STREQ(stageName(2), "av_hwframe_transfer_data");
  EXPECT_STREQ(stageName(3), "writeFrameToHandle");
  EXPECT_STREQ(stageName(4), "unknown");
}

// The exported functions on a real handle.
class DecoderDiagnosticsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    decoder_ = Decoder_Create();
    LM_DecoderStreamParams params{};
    params.codecID = 1;
    ASSERT_EQ(Decoder_OpenStream(decoder_, &params), 0);
  }
  void TearDown() override { Decoder_Release(decoder_); }
  LM_Decoder* decoder_ = nullptr;
};

TEST_F(DecoderDiagnosticsTest, NullHandlesAndBadArguments) {
  LM_DecoderTimeoutInfo info{};
  EXPECT_EQ(Decoder_SetTimeoutThresholdMs(nullptr, 1), -1);
  EXPECT_EQ(Decoder_SetTimeoutThresholdMs(decoder_, -1), -1);
  EXPECT_EQ(Decoder_GetTimeout(nullptr, &info), -1);
  EXPECT_EQ(Decoder_GetTimeout(decoder_, nullptr), -1);
  EXPECT_EQ(Decoder_GetErrorTable(nullptr, nullptr, 0), -1);
  EXPECT_EQ(Decoder_GetErrorTable(decoder_, nullptr, 5), -1);
  EXPECT_EQ(Decoder_GetErrorTable(decoder_, nullptr, -1), -1);
  EXPECT_EQ(Decoder_GetLastError(nullptr), -1);
  EXPECT_EQ(Decoder_TestTimeout(nullptr, 0, 1), -1);
  EXPECT_EQ(Decoder_TestTimeout(decoder_, 4, 1), -1);
  EXPECT_EQ(Decoder_TestTimeout(decoder_, 0, -1), -1);
  EXPECT_EQ(Decoder_TestDecodeError(nullptr, 0, -1, 1), -1);
  EXPECT_EQ(Decoder_TestDecodeError(decoder_, 3, -1, 1), -1);
  EXPECT_EQ(Decoder_TestDecodeError(decoder_, 0, 0, 1), -1);
  EXPECT_EQ(Decoder_TestDecodeError(decoder_, 0, -1, 0), -1);
}

TEST_F(DecoderDiagnosticsTest, FreshOpenReportsNoStallAndAZeroedRecord) {
  LM_DecoderTimeoutInfo info;
  std::memset(&info, 0xAB, sizeof(info));
  EXPECT_EQ(Decoder_GetTimeout(decoder_, &info), 0);
  const LM_DecoderTimeoutInfo zero{};
  EXPECT_EQ(std::memcmp(&info, &zero, sizeof(info)), 0);
}

TEST_F(DecoderDiagnosticsTest, InjectedTimeoutOfStageThree) {
  ASSERT_EQ(Decoder_SetTimeoutThresholdMs(decoder_, 1000), 0);
  ASSERT_EQ(Decoder_TestTimeout(decoder_, 3, 5000), 0);
  LM_DecoderTimeoutInfo info{};
  ASSERT_EQ(Decoder_GetTimeout(decoder_, &info), 1);
  EXPECT_EQ(info.stage, 3u);
  EXPECT_EQ(info.stallMs, 5000);
  EXPECT_STREQ(info.stageName, "writeFrameToHandle");
  EXPECT_EQ(info.stallCount, 1);
  // A shorter injection does not replace the longest stall but still counts.
  ASSERT_EQ(Decoder_TestTimeout(decoder_, 0, 1200), 0);
  ASSERT_EQ(Decoder_GetTimeout(decoder_, &info), 1);
  EXPECT_EQ(info.stage, 3u);
  EXPECT_EQ(info.stallCount, 2);
}

TEST_F(DecoderDiagnosticsTest, InjectedErrorsFillTheTableInOrder) {
  EXPECT_EQ(Decoder_TestDecodeError(decoder_, 1, AVERROR(EAGAIN), 4), 0);
  EXPECT_EQ(Decoder_TestDecodeError(decoder_, 1, AVERROR_EOF, 4), 0);
  EXPECT_EQ(Decoder_GetErrorTable(decoder_, nullptr, 0), 0) << "EAGAIN and EOF are no errors";
  EXPECT_EQ(Decoder_TestDecodeError(decoder_, 1, AVERROR(EINVAL), 4), 0);
  EXPECT_EQ(Decoder_TestDecodeError(decoder_, 1, AVERROR(EINVAL), 1), 0);
  EXPECT_EQ(Decoder_TestDecodeError(decoder_, 2, AVERROR(ENOMEM), 2), 0);
  EXPECT_EQ(Decoder_TestDecodeError(decoder_, 0, AVERROR_INVALIDDATA, 3), 0);
  EXPECT_EQ(Decoder_TestDecodeError(decoder_, 0, -123456, 1), 0);
  ASSERT_EQ(Decoder_GetErrorTable(decoder_, nullptr, 0), 4);

  LM_DecoderErrorInfo one[1];
  EXPECT_EQ(Decoder_GetErrorTable(decoder_, one, 1), 4);
  EXPECT_EQ(one[0].stage, 0u);
  EXPECT_EQ(one[0].code, AVERROR_INVALIDDATA) << "lowest stage, then lowest code";

  LM_DecoderErrorInfo all[4];
  ASSERT_EQ(Decoder_GetErrorTable(decoder_, all, 4), 4);
  EXPECT_EQ(all[1].stage, 0u);
  EXPECT_EQ(all[1].code, -123456);
  EXPECT_EQ(all[1].count, 1u);
  EXPECT_STREQ(all[1].stageName, "avcodec_send_packet");
  // FFmpeg has no text of its own for this code: the entry says so in a fixed text.
  char unknown[128];
  ASSERT_LT(av_strerror(-123456, unknown, sizeof(unknown)), 0);
  EXPECT_STREQ(all[1].text, "Unknown error");
  EXPECT_EQ(all[2].stage, 1u);
  EXPECT_EQ(all[2].code, AVERROR(EINVAL));
  EXPECT_EQ(all[2].count, 5u);
  EXPECT_STREQ(all[2].stageName, "avcodec_receive_frame");
  char text[128];
  av_strerror(AVERROR(EINVAL), text, sizeof(text));
  EXPECT_STREQ(all[2].text, text);
  EXPECT_EQ(all[3].stage, 2u);
  EXPECT_STREQ(all[3].stageName, "av_hwframe_transfer_data");
  EXPECT_EQ(all[3].count, 2u);
}

TEST_F(DecoderDiagnosticsTest, RealDecodeErrorsAreCountedAndKeptAfterClose) {
  uint8_t garbage[64];
  std::memset(garbage, 0xAB, sizeof(garbage));
  for (int i = 0; i < 5; ++i) ASSERT_EQ(Decoder_SendPacket(decoder_, garbage, sizeof(garbage)), 0);
  Decoder_Close(decoder_);  // decodes every queued packet first
  EXPECT_EQ(Decoder_GetLastError(decoder_), AVERROR_INVALIDDATA);
  LM_DecoderErrorInfo entry{};
  ASSERT_EQ(Decoder_GetErrorTable(decoder_, &entry, 1), 1);
  EXPECT_EQ(entry.stage, 0u);
  EXPECT_EQ(entry.code, AVERROR_INVALIDDATA);
  EXPECT_EQ(entry.count, 5u);
}

}  // namespace
}  // namespace vidora::decoder
