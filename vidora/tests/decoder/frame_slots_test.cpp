// Decoder handle and frame slots: grab, release and close, including the
// closing thread that still holds a frame.

#include <gtest/gtest.h>

#include <chrono>
#include <cstring>
#include <thread>

extern "C" {
#include <libavutil/pixfmt.h>
}

#include "decoder/decoder_handle.h"
#include "push_harness.h"
#include "stream_fixtures.h"
#include "testsupport/child_process.h"
#include "testsupport/loopback_services.h"
#include "vidora/vidora_decoder.h"

namespace vidora::testing {
namespace {

using namespace std::chrono_literals;

class FrameSlotsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    const StreamSpec spec = videoSpec("slots", "h264", "yuv420p", 0, 12);
    std::string why;
    auto stream = encodeStream(folder_.path(), spec, &why);
    ASSERT_TRUE(stream) << why;
    stream_ = std::move(*stream);
    expected_ = ffmpegFrameHashes(stream_, &why);
    ASSERT_EQ(expected_.size(), 12u) << why;
    decoder_ = Decoder_Create();
    LM_DecoderStreamParams params{};
    params.codecID = stream_.codec_id;
    ASSERT_EQ(Decoder_OpenStream(decoder_, &params), 0);
  }
  void TearDown() override { Decoder_Release(decoder_); }

  void push(size_t index) {
    const auto& packet = stream_.packets[index];
    ASSERT_EQ(Decoder_SendPacket(decoder_, packet.data(), static_cast<int32_t>(packet.size())), 0);
  }
  // Waits until the feeder has taken everything and the slot holds `queued` frames.
  void waitForQueued(int queued) {
    ASSERT_TRUE(zeph::testing::waitUntil(
        [&] {
          return Decoder_GetCacheCount(decoder_) == 0 && decoder_->slots().queuedCount(0) >= queued;
        },
        5s));
    std::this_thread::sleep_for(100ms);  // lets the feeder finish the packet it holds
  }
  LM_DecoderFrame* grab(int expected_result = 1) {
    LM_DecoderFrame* frame = nullptr;
    int64_t timestamp = -1;
    EXPECT_EQ(Decoder_TryGrabFrame(decoder_, 0, &frame, &timestamp), expected_result);
    return frame;
  }
  std::string hashOf(LM_DecoderFrame* frame) {
    LM_DecoderFrameInfo info{};
    EXPECT_EQ(Decoder_GetFrameInfo(frame, &info), 0);
    return frameHash(info);
  }

  zeph::testing::TemporaryFolder folder_;
  EncodedStream stream_;
  std::vector<std::string> expected_;
  LM_Decoder* decoder_ = nullptr;
};

TEST_F(FrameSlotsTest, GrabArgumentsAndTheOtherSlot) {
  LM_DecoderFrame* frame = reinterpret_cast<LM_DecoderFrame*>(0x1);
  int64_t timestamp = 77;
  EXPECT_EQ(Decoder_TryGrabFrame(nullptr, 0, &frame, &timestamp), -1);
  EXPECT_EQ(Decoder_TryGrabFrame(decoder_, 0, nullptr, &timestamp), -1);
  EXPECT_EQ(Decoder_TryGrabFrame(decoder_, 2, &frame, &timestamp), -1);
  EXPECT_EQ(frame, nullptr);
  EXPECT_EQ(timestamp, 0);
  push(0);
  waitForQueued(1);
  EXPECT_EQ(Decoder_TryGrabFrame(decoder_, 1, &frame, nullptr), 0) << "a video decoder's audio slot";
  LM_Decoder* closed = Decoder_Create();
  EXPECT_EQ(Decoder_TryGrabFrame(closed, 0, &frame, nullptr), -3);
  Decoder_Release(closed);
}

TEST_F(FrameSlotsTest, OneFrameOfASlotAtATime) {
  push(0);
  push(1);
  waitForQueued(2);
  LM_DecoderFrame* first = grab(1);
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(grab(0), nullptr) << "the slot's frame is still held";
  EXPECT_EQ(hashOf(first), expected_[0]);
  Decoder_FrameRelease(&first);
  EXPECT_EQ(first, nullptr);
  Decoder_FrameRelease(&first);  // a pointer holding null: nothing happens
  Decoder_FrameRelease(nullptr);
  LM_DecoderFrame* second = grab(1);
  EXPECT_EQ(hashOf(second), expected_[1]);
  Decoder_FrameRelease(&second);
  EXPECT_EQ(grab(0), nullptr);
}

TEST_F(FrameSlotsTest, AHostThatGrabsNothingKeepsTheFirstFourFrames) {
  for (size_t i = 0; i < 8; ++i) push(i);
  waitForQueued(4);
  for (size_t i = 0; i < 4; ++i) {
    LM_DecoderFrame* frame = grab(1);
    ASSERT_NE(frame, nullptr);
    EXPECT_EQ(hashOf(frame), expected_[i]);
    Decoder_FrameRelease(&frame);
  }
  EXPECT_EQ(grab(0), nullptr) << "frames 4 to 7 found no free record and were dropped";
  // Decoding went on all along, so the frames after the gap are still right.
  push(8);
  waitForQueued(1);
  LM_DecoderFrame* frame = grab(1);
  EXPECT_EQ(hashOf(frame), expected_[8]);
  Decoder_FrameRelease(&frame);
}

TEST_F(FrameSlotsTest, FrameInfoAndNativeFrameInfo) {
  push(0);
  waitForQueued(1);
  LM_DecoderFrame* frame = grab(1);
  ASSERT_NE(frame, nullptr);

  LM_DecoderFrameInfo info;
  std::memset(&info, 0xAB, sizeof(info));
  ASSERT_EQ(Decoder_GetFrameInfo(frame, &info), 0);
  EXPECT_EQ(info.stream, 0);
  EXPECT_EQ(info.format, AV_PIX_FMT_YUV420P);
  EXPECT_EQ(info.width, 64);
  EXPECT_EQ(info.height, 64);
  EXPECT_EQ(info.sampleRate, 0);
  EXPECT_EQ(info.channels, 0);
  EXPECT_EQ(info.samples, 0);
  EXPECT_NE(info.data[0], nullptr);
  EXPECT_EQ(info.data[4], nullptr);
  EXPECT_GE(info.linesize[0], 64);
  EXPECT_EQ(Decoder_GetFrameInfo(frame, nullptr), -1);
  EXPECT_EQ(Decoder_GetFrameInfo(nullptr, &info), -1);

  LM_DecoderNativeFrameInfo native;
  std::memset(&native, 0xAB, sizeof(native));
  native.size = 31;
  LM_DecoderNativeFrameInfo before = native;
  EXPECT_EQ(Decoder_GetNativeFrameInfo(frame, &native), -1);
  EXPECT_EQ(std::memcmp(&native, &before, sizeof(native)), 0) << "left untouched";
  native.size = 32;
  ASSERT_EQ(Decoder_GetNativeFrameInfo(frame, &native), 0);
  EXPECT_EQ(native.kind, 0);
  EXPECT_EQ(native.format, AV_PIX_FMT_YUV420P);
  EXPECT_EQ(native.handle, nullptr);
  EXPECT_EQ(native.reserved[0], 0);
  EXPECT_EQ(native.reserved[2], 0);
  EXPECT_EQ(Decoder_GetNativeFrameInfo(nullptr, &native), -1);

  EXPECT_EQ(Decoder_FrameLock(frame), 0);
  EXPECT_EQ(Decoder_FrameUnlock(frame), 0);
  EXPECT_EQ(Decoder_FrameLock(nullptr), -1);
  EXPECT_EQ(Decoder_FrameUnlock(nullptr), -1);
  Decoder_FrameRelease(&frame);
}

TEST_F(FrameSlotsTest, CloseOnAClosedHandleReturnsAtOnce) {
  LM_Decoder* decoder = Decoder_Create();
  ASSERT_NE(decoder, nullptr);
  Decoder_Close(decoder);
  Decoder_Close(decoder);
  Decoder_Close(nullptr);
  // Still a closed handle: calls that need an open stream say that they do not fit.
  LM_DecoderFrame* frame = nullptr;
  EXPECT_EQ(Decoder_TryGrabFrame(decoder, 0, &frame, nullptr), -3);
  EXPECT_EQ(frame, nullptr);
  const uint8_t byte = 0;
  EXPECT_EQ(Decoder_SendPacket(decoder, &byte, 1), -3);
  EXPECT_EQ(Decoder_GetCacheCount(decoder), 0);
  // And it opens again as a new one does.
  LM_DecoderStreamParams params{};
  params.codecID = stream_.codec_id;
  EXPECT_EQ(Decoder_OpenStream(decoder, &params), 0);
  Decoder_Release(decoder);
  Decoder_Release(nullptr);
}

// A close that waited for the host's frames would, on the thread
// that still holds one, wait for itself. The frame outlives the close instead.
TEST_F(FrameSlotsTest, CloseOnTheThreadThatHoldsAFrameReturnsAndTheFrameStaysValid) {
  push(0);
  push(1);
  waitForQueued(2);
  LM_DecoderFrame* frame = grab(1);
  ASSERT_NE(frame, nullptr);
  const auto started = std::chrono::steady_clock::now();
  Decoder_Close(decoder_);  // a hang here is the deadlock (the test's timeout reports it)
  EXPECT_LT(std::chrono::steady_clock::now() - started, zeph::testing::allowed(2s));
  EXPECT_EQ(hashOf(frame), expected_[0]) << "the held frame's planes are still there";
  LM_DecoderFrame* other = nullptr;
  EXPECT_EQ(Decoder_TryGrabFrame(decoder_, 0, &other, nullptr), -3);
  Decoder_FrameRelease(&frame);
  EXPECT_EQ(frame, nullptr);
}

TEST_F(FrameSlotsTest, ReleaseWhileTheHostHoldsAFrameLeavesTheFrameToTheHost) {
  push(0);
  waitForQueued(1);
  LM_DecoderFrame* frame = grab(1);
  ASSERT_NE(frame, nullptr);
  Decoder_Release(decoder_);
  decoder_ = nullptr;
  EXPECT_EQ(hashOf(frame), expected_[0]);
  Decoder_FrameRelease(&frame);  // frees the record and the slots it kept alive
  EXPECT_EQ(frame, nullptr);
}

TEST_F(FrameSlotsTest, ReopenAfterCloseGivesFreshSlots) {
  push(0);
  waitForQueued(1);
  LM_DecoderFrame* held = grab(1);
  LM_DecoderStreamParams params{};
  params.codecID = stream_.codec_id;
  ASSERT_EQ(Decoder_OpenStream(decoder_, &params), 0);  // closes first, frame stays held
  push(0);
  push(1);
  waitForQueued(2);
  LM_DecoderFrame* fresh = grab(1);
  ASSERT_NE(fresh, nullptr) << "the old frame does not block the new open's slot";
  EXPECT_EQ(hashOf(fresh), expected_[0]);
  Decoder_FrameRelease(&held);  // an old record: freed, not returned to the new pool
  Decoder_FrameRelease(&fresh);
  LM_DecoderFrame* next = grab(1);
  EXPECT_EQ(hashOf(next), expected_[1]);
  Decoder_FrameRelease(&next);
}

TEST_F(FrameSlotsTest, ReleasingOnAnotherThreadWhileClosing) {
  for (size_t i = 0; i < 4; ++i) push(i);
  waitForQueued(4);
  LM_DecoderFrame* frame = grab(1);
  ASSERT_NE(frame, nullptr);
  std::thread releaser([&] {
    std::this_thread::sleep_for(20ms);
    Decoder_FrameRelease(&frame);
  });
  Decoder_Close(decoder_);
  releaser.join();
  EXPECT_EQ(frame, nullptr);
}

TEST_F(FrameSlotsTest, SwitchSoftwareFrames) {
  EXPECT_EQ(Decoder_SwitchSoftwareFrames(nullptr), -1);
  LM_Decoder* closed = Decoder_Create();
  EXPECT_EQ(Decoder_SwitchSoftwareFrames(closed), -3);
  Decoder_Release(closed);
  push(0);
  waitForQueued(1);
  EXPECT_EQ(Decoder_SwitchSoftwareFrames(decoder_), 0);
  LM_DecoderFrame* frame = grab(1);
  EXPECT_NE(frame, nullptr) << "software frames stay queued";
  Decoder_FrameRelease(&frame);
}

TEST_F(FrameSlotsTest, AFrameRecordAfterASeekIsNeverHandedOut) {
  push(0);
  push(1);
  waitForQueued(2);
  decoder_->slots().nextGeneration(0);  // what URL mode's seek does
  EXPECT_EQ(grab(0), nullptr);
  push(2);
  waitForQueued(1);
  LM_DecoderFrame* frame = grab(1);
  EXPECT_EQ(hashOf(frame), expected_[2]);
  Decoder_FrameRelease(&frame);
}

}  // namespace
}  // namespace vidora::testing
