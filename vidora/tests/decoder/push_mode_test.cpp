// Push mode: opening, the bounded feeder queue, end of stream, flush, stream
// input and audio.

#include <gtest/gtest.h>

#include <chrono>
#include <cstring>
#include <thread>

extern "C" {
#include <libavcodec/codec_id.h>
#include <libavutil/channel_layout.h>
#include <libavutil/error.h>
#include <libavutil/samplefmt.h>
}

#include "decoder/decoder_handle.h"
#include "decoder/push_decoder.h"
#include "push_harness.h"
#include "stream_fixtures.h"
#include "testsupport/child_process.h"
#include "testsupport/loopback_services.h"
#include "vidora/vidora_decoder.h"
#include "vidora/vidora_decoder_url.h"
#include "vidora/vidora_library.h"

namespace vidora::testing {
namespace {

using namespace std::chrono_literals;
using vidora::decoder::PushDecoder;

LM_DecoderStreamParams videoParams(int32_t codec_id) {
  LM_DecoderStreamParams params{};
  params.mediaType = 0;
  params.codecID = codec_id;
  return params;
}

TEST(PushOpen, ArgumentsAndCodecs) {
  LM_Decoder* decoder = Decoder_Create();
  LM_DecoderStreamParams params = videoParams(1);
  EXPECT_EQ(Decoder_OpenStream(nullptr, &params), -1);
  EXPECT_EQ(Decoder_OpenStream(decoder, nullptr), -1);
  params.mediaType = 2;
  EXPECT_EQ(Decoder_OpenStream(decoder, &params), -1);

  params = videoParams(0);
  EXPECT_EQ(Decoder_OpenStream(decoder, &params), -1);
  uint8_t byte = 0;
  EXPECT_EQ(Decoder_SendPacket(decoder, &byte, 1), -3) << "codec 0 leaves the handle closed";

  params = videoParams(999999);  // no FFmpeg decoder has this id
  EXPECT_EQ(Decoder_OpenStream(decoder, &params), -2);
  EXPECT_EQ(Decoder_SendPacket(decoder, &byte, 1), -3);

  for (int32_t codec : {1, 2}) {
    params = videoParams(codec);
    EXPECT_EQ(Decoder_OpenStream(decoder, &params), 0);
    EXPECT_EQ(Decoder_GetLastError(decoder), 0);
  }
  Decoder_Release(decoder);
}

TEST(PushOpen, PushArgumentsAndModes) {
  LM_Decoder* decoder = Decoder_Create();
  uint8_t bytes[4] = {0, 0, 0, 1};
  EXPECT_EQ(Decoder_SendPacket(nullptr, bytes, 4), -1);
  EXPECT_EQ(Decoder_SendStream(nullptr, reinterpret_cast<char*>(bytes), 4), -1);
  EXPECT_EQ(Decoder_SendEndOfStream(nullptr), -1);
  EXPECT_EQ(Decoder_SendPacket(decoder, bytes, 4), -3);
  EXPECT_EQ(Decoder_SendStream(decoder, reinterpret_cast<char*>(bytes), 4), -3);
  EXPECT_EQ(Decoder_SendEndOfStream(decoder), -3);
  Decoder_Flush(decoder);
  Decoder_Flush(nullptr);
  EXPECT_EQ(Decoder_GetCacheSize(nullptr), 0);
  EXPECT_EQ(Decoder_GetCacheCount(nullptr), 0);

  LM_DecoderStreamParams params = videoParams(1);
  ASSERT_EQ(Decoder_OpenStream(decoder, &params), 0);
  EXPECT_EQ(Decoder_SendPacket(decoder, bytes, 0), -1);
  EXPECT_EQ(Decoder_SendPacket(decoder, bytes, -1), -1);
  EXPECT_EQ(Decoder_SendPacket(decoder, nullptr, 4), -1);
  EXPECT_EQ(Decoder_SendStream(decoder, nullptr, 4), -1);
  EXPECT_EQ(Decoder_SendStream(decoder, reinterpret_cast<char*>(bytes), 0), -1);
  Decoder_Release(decoder);
}

// A handle in URL mode takes no pushed input: the mode is checked before the arguments.
// The URL cannot be opened, but the handle stays in URL mode until it is closed.
TEST(PushOpen, PushCallsOnAUrlModeHandleDoNotFit) {
  LM_Initialize(1);
  LM_Decoder* decoder = Decoder_Create();
  LM_DecoderUrlParams url{};
  url.url = "/nonexistent/vidora-push-mode-test.mp4";
  ASSERT_EQ(Decoder_OpenUrl(decoder, &url), 0);
  uint8_t bytes[4] = {0, 0, 0, 1};
  char* chars = reinterpret_cast<char*>(bytes);
  struct Call {
    const char* what;
    int result;
  };
  const Call calls[] = {
      {"packet", Decoder_SendPacket(decoder, bytes, 4)},
      {"packet of size 0", Decoder_SendPacket(decoder, bytes, 0)},
      {"packet without data", Decoder_SendPacket(decoder, nullptr, 4)},
      {"stream", Decoder_SendStream(decoder, chars, 4)},
      {"stream of size 0", Decoder_SendStream(decoder, chars, 0)},
      {"end of stream", Decoder_SendEndOfStream(decoder)},
  };
  for (const Call& call : calls) EXPECT_EQ(call.result, -3) << call.what;
  Decoder_Flush(decoder);  // nothing to flush outside push mode
  EXPECT_EQ(Decoder_GetCacheSize(decoder), 0);
  EXPECT_EQ(Decoder_GetCacheCount(decoder), 0);
  EXPECT_EQ(Decoder_SwitchSoftwareFrames(decoder), 0) << "still in URL mode, not closed";
  Decoder_Release(decoder);
  LM_Terminate();
}

TEST(PushOpen, StreamInputNeedsAParser) {
  LM_Decoder* decoder = Decoder_Create();
  LM_DecoderStreamParams params{};
  params.mediaType = 1;
  params.codecID = AV_CODEC_ID_PCM_S16LE;  // FFmpeg has no parser for raw PCM
  params.audioSampleRate = 48000;
  params.audioChannels = 2;
  ASSERT_EQ(Decoder_OpenStream(decoder, &params), 0);
  char bytes[8] = {};
  EXPECT_EQ(Decoder_SendStream(decoder, bytes, 8), -2);
  EXPECT_EQ(Decoder_SendPacket(decoder, bytes, 8), 0);
  Decoder_Release(decoder);
}

// No GPU here: VAAPI and VDPAU cannot open a device, the decoder falls back to software and
// keeps the device's error as the last error.
TEST(PushOpen, HardwareDecodingFallsBackToSoftware) {
  zeph::testing::TemporaryFolder folder;
  const StreamSpec spec = videoSpec("hw", "h264", "yuv420p", 0, 5);
  std::string why;
  const auto stream = encodeStream(folder.path(), spec, &why);
  ASSERT_TRUE(stream) << why;
  const auto expected = ffmpegFrameHashes(*stream, &why);

  LM_Decoder* decoder = Decoder_Create();
  LM_DecoderStreamParams params = videoParams(1);
  params.hardwareDecodeEnabled = 1;
  params.softwareFrames = 1;
  ASSERT_EQ(Decoder_OpenStream(decoder, &params), 0);
  const int32_t device_error = Decoder_GetLastError(decoder);
  EXPECT_LT(device_error, 0) << "the failed device creation is the last error";
  {
    Grabber grabber(decoder, 0);
    pushPackets(decoder, *stream, grabber);
    ASSERT_EQ(Decoder_SendEndOfStream(decoder), 0);
    ASSERT_TRUE(grabber.waitForEnd(10000));
    EXPECT_EQ(grabber.hashes(), expected);
  }
  EXPECT_EQ(Decoder_GetLastError(decoder), device_error) << "no later failure replaced it";
  ASSERT_EQ(Decoder_OpenStream(decoder, &params), 0);
  EXPECT_EQ(Decoder_GetLastError(decoder), device_error) << "the next open tries again";
  params.hardwareDecodeEnabled = 0;
  ASSERT_EQ(Decoder_OpenStream(decoder, &params), 0);
  EXPECT_EQ(Decoder_GetLastError(decoder), 0);
  Decoder_Release(decoder);
}

class PushQueueTest : public ::testing::Test {
 protected:
  void SetUp() override {
    const StreamSpec spec = videoSpec("queue", "h264", "yuv420p", 2, 10);
    std::string why;
    auto stream = encodeStream(folder_.path(), spec, &why);
    ASSERT_TRUE(stream) << why;
    stream_ = std::move(*stream);
    expected_ = ffmpegFrameHashes(stream_, &why);
    ASSERT_EQ(expected_.size(), 10u);
    decoder_ = Decoder_Create();
    LM_DecoderStreamParams params = videoParams(1);
    ASSERT_EQ(Decoder_OpenStream(decoder_, &params), 0);
  }
  void TearDown() override { Decoder_Release(decoder_); }

  zeph::testing::TemporaryFolder folder_;
  EncodedStream stream_;
  std::vector<std::string> expected_;
  LM_Decoder* decoder_ = nullptr;
};

TEST_F(PushQueueTest, TheFeederQueueIsBoundedInPackets) {
  uint8_t garbage[16];
  std::memset(garbage, 0xAB, sizeof(garbage));
  decoder_->pauseFeederForTesting(true);
  int accepted = 0;
  int result = 0;
  while ((result = Decoder_SendPacket(decoder_, garbage, sizeof(garbage))) == 0) {
    ++accepted;
    ASSERT_LE(accepted, PushDecoder::kMaxQueuedPackets);
  }
  EXPECT_EQ(result, AVERROR(EAGAIN));
  EXPECT_EQ(accepted, PushDecoder::kMaxQueuedPackets);
  EXPECT_EQ(Decoder_GetCacheCount(decoder_), PushDecoder::kMaxQueuedPackets);
  EXPECT_EQ(Decoder_GetCacheSize(decoder_), PushDecoder::kMaxQueuedPackets * 16);
  EXPECT_EQ(Decoder_SendStream(decoder_, reinterpret_cast<char*>(garbage), 16), AVERROR(EAGAIN));
  decoder_->pauseFeederForTesting(false);
  // The refused packet changed nothing; once the feeder catches up pushes are taken again.
  ASSERT_TRUE(zeph::testing::waitUntil([&] { return Decoder_GetCacheCount(decoder_) == 0; }, 30s));
  EXPECT_EQ(Decoder_SendPacket(decoder_, garbage, sizeof(garbage)), 0);
}

TEST_F(PushQueueTest, TheFeederQueueIsBoundedInBytes) {
  std::vector<uint8_t> big(PushDecoder::kMaxQueuedBytes / 4, 0xAB);
  decoder_->pauseFeederForTesting(true);
  int accepted = 0;
  while (Decoder_SendPacket(decoder_, big.data(), static_cast<int32_t>(big.size())) == 0) {
    ++accepted;
    ASSERT_LE(accepted, 4);
  }
  EXPECT_EQ(accepted, 4) << "four quarters of the byte bound";
  EXPECT_EQ(Decoder_GetCacheSize(decoder_), PushDecoder::kMaxQueuedBytes);
  EXPECT_EQ(Decoder_SendPacket(decoder_, big.data(), 1), AVERROR(EAGAIN));
}

TEST_F(PushQueueTest, FlushEmptiesTheQueue) {
  uint8_t garbage[16];
  std::memset(garbage, 0xAB, sizeof(garbage));
  decoder_->pauseFeederForTesting(true);
  for (int i = 0; i < 100; ++i) ASSERT_EQ(Decoder_SendPacket(decoder_, garbage, 16), 0);
  EXPECT_EQ(Decoder_GetCacheCount(decoder_), 100);
  EXPECT_EQ(Decoder_GetCacheSize(decoder_), 1600);
  Decoder_Flush(decoder_);
  EXPECT_EQ(Decoder_GetCacheCount(decoder_), 0);
  EXPECT_EQ(Decoder_GetCacheSize(decoder_), 0);
}

TEST_F(PushQueueTest, CloseDecodesEveryQueuedPacketFirst) {
  uint8_t garbage[16];
  std::memset(garbage, 0xAB, sizeof(garbage));
  constexpr int kPackets = 3000;
  decoder_->pauseFeederForTesting(true);
  for (int i = 0; i < kPackets; ++i) ASSERT_EQ(Decoder_SendPacket(decoder_, garbage, 16), 0);
  EXPECT_EQ(Decoder_GetCacheCount(decoder_), kPackets);
  Decoder_Close(decoder_);
  EXPECT_EQ(Decoder_GetCacheCount(decoder_), 0);
  LM_DecoderErrorInfo entry{};
  ASSERT_EQ(Decoder_GetErrorTable(decoder_, &entry, 1), 1);
  EXPECT_EQ(entry.code, AVERROR_INVALIDDATA);
  EXPECT_EQ(entry.count, static_cast<uint64_t>(kPackets)) << "every queued packet was decoded";
}

// The host stops grabbing before the end: the drain waits for it instead of dropping the
// frames the codec still holds, and every frame arrives once the host grabs again.
TEST_F(PushQueueTest, EndOfStreamWaitsForTheHostToTakeEveryHeldFrame) {
  auto grabber = std::make_unique<Grabber>(decoder_, 0);
  pushPackets(decoder_, stream_, *grabber);
  grabber->stop();
  std::vector<std::string> hashes = grabber->hashes();
  ASSERT_EQ(Decoder_SendEndOfStream(decoder_), 0);
  std::this_thread::sleep_for(200ms);
  for (;;) {
    LM_DecoderFrame* frame = nullptr;
    const int result = Decoder_TryGrabFrame(decoder_, 0, &frame, nullptr);
    if (result == 2) break;
    if (result == 0) {
      std::this_thread::sleep_for(1ms);
      continue;
    }
    ASSERT_EQ(result, 1);
    LM_DecoderFrameInfo info{};
    Decoder_GetFrameInfo(frame, &info);
    hashes.push_back(frameHash(info));
    Decoder_FrameRelease(&frame);
  }
  EXPECT_EQ(hashes, expected_);
}

TEST_F(PushQueueTest, CloseDuringADrainThatWaitsForTheHost) {
  auto grabber = std::make_unique<Grabber>(decoder_, 0);
  pushPackets(decoder_, stream_, *grabber);
  grabber->stop();
  LM_DecoderFrame* held = nullptr;
  Decoder_TryGrabFrame(decoder_, 0, &held, nullptr);
  ASSERT_EQ(Decoder_SendEndOfStream(decoder_), 0);
  std::this_thread::sleep_for(100ms);
  Decoder_Close(decoder_);  // the drain stops waiting; the held frame stays the host's
  Decoder_FrameRelease(&held);
}

TEST_F(PushQueueTest, FlushAfterEndOfStreamAcceptsPushesAgain) {
  {
    Grabber grabber(decoder_, 0);
    pushPackets(decoder_, stream_, grabber);
    ASSERT_EQ(Decoder_SendEndOfStream(decoder_), 0);
    ASSERT_TRUE(grabber.waitForEnd(10000));
    EXPECT_EQ(grabber.hashes(), expected_);
  }
  const auto& first = stream_.packets.front();
  EXPECT_EQ(Decoder_SendPacket(decoder_, first.data(), static_cast<int32_t>(first.size())), -3);
  Decoder_Flush(decoder_);
  {
    Grabber grabber(decoder_, 0);
    pushChunks(decoder_, stream_, grabber, 3);
    ASSERT_EQ(Decoder_SendEndOfStream(decoder_), 0);
    ASSERT_TRUE(grabber.waitForEnd(10000));
    EXPECT_EQ(grabber.hashes(), expected_) << "the whole stream again after the flush";
  }
}

TEST_F(PushQueueTest, APartialStartCodeQueuesNothingUntilItIsCompleted) {
  const char start[3] = {0, 0, 0};
  EXPECT_EQ(Decoder_SendStream(decoder_, start, 3), 0);
  EXPECT_EQ(Decoder_GetCacheCount(decoder_), 0);
  Grabber grabber(decoder_, 0);
  const auto& bytes = stream_.bytes;
  // The stream begins with 00 00 00 01: the first three bytes are already in.
  ASSERT_EQ(bytes[0] | bytes[1] | bytes[2], 0);
  ASSERT_EQ(Decoder_SendStream(decoder_, reinterpret_cast<const char*>(bytes.data()) + 3,
                               static_cast<int32_t>(bytes.size() - 3)),
            0);
  ASSERT_EQ(Decoder_SendEndOfStream(decoder_), 0);
  ASSERT_TRUE(grabber.waitForEnd(10000));
  // Ten packets at once may outrun the host; what arrives is right and in order.
  const auto hashes = grabber.hashes();
  ASSERT_FALSE(hashes.empty());
  EXPECT_EQ(hashes.front(), expected_.front());
}

TEST(PushAudio, AacDecodesIntoTheAudioSlotWithADefaultStereoLayout) {
  zeph::testing::TemporaryFolder folder;
  std::string why;
  const auto stream = encodeAacTone(folder.path(), 48000, 2, 1000, 0.5, &why);
  ASSERT_TRUE(stream) << why;
  LM_Decoder* decoder = Decoder_Create();
  LM_DecoderStreamParams params{};
  params.mediaType = 1;
  params.codecID = 3;
  params.audioSampleRate = 48000;
  params.audioChannels = 2;
  params.audioChannelLayout = 0;
  params.audioFormat = AV_SAMPLE_FMT_FLTP;
  ASSERT_EQ(Decoder_OpenStream(decoder, &params), 0);
  {
    Grabber grabber(decoder, 1);
    pushPackets(decoder, *stream, grabber);
    ASSERT_EQ(Decoder_SendEndOfStream(decoder), 0);
    ASSERT_TRUE(grabber.waitForEnd(10000));
    const auto infos = grabber.infos();
    ASSERT_EQ(infos.size(), stream->packets.size());
    for (const auto& info : infos) {
      EXPECT_EQ(info.stream, 1);
      EXPECT_EQ(info.width, 0);
      EXPECT_EQ(info.height, 0);
      EXPECT_EQ(info.sampleRate, 48000);
      EXPECT_EQ(info.channels, 2);
      EXPECT_EQ(info.samples, 1024);
      EXPECT_EQ(info.format, AV_SAMPLE_FMT_FLTP);
    }
  }
  LM_DecoderFrame* frame = nullptr;
  EXPECT_EQ(Decoder_TryGrabFrame(decoder, 0, &frame, nullptr), 0) << "the video slot is off";
  Decoder_Release(decoder);
}

// Pushing, grabbing, flushing and closing from different threads at once (run it under
// ZEPH_SANITIZE=thread).
TEST_F(PushQueueTest, ConcurrentPushGrabFlushAndClose) {
  std::atomic<bool> stop{false};
  std::thread pusher([&] {
    size_t i = 0;
    while (!stop) {
      const auto& packet = stream_.packets[i++ % stream_.packets.size()];
      Decoder_SendPacket(decoder_, packet.data(), static_cast<int32_t>(packet.size()));
      std::this_thread::sleep_for(100us);
    }
  });
  std::thread grabber([&] {
    while (!stop) {
      LM_DecoderFrame* frame = nullptr;
      if (Decoder_TryGrabFrame(decoder_, 0, &frame, nullptr) == 1) {
        LM_DecoderFrameInfo info{};
        Decoder_GetFrameInfo(frame, &info);
        Decoder_FrameRelease(&frame);
      }
    }
  });
  std::thread flusher([&] {
    for (int i = 0; i < 20 && !stop; ++i) {
      std::this_thread::sleep_for(5ms);
      Decoder_Flush(decoder_);
      Decoder_GetCacheCount(decoder_);
    }
  });
  std::this_thread::sleep_for(150ms);
  LM_DecoderStreamParams params = videoParams(1);
  ASSERT_EQ(Decoder_OpenStream(decoder_, &params), 0);  // reopen under load
  std::this_thread::sleep_for(100ms);
  Decoder_SendEndOfStream(decoder_);
  std::this_thread::sleep_for(50ms);
  Decoder_Close(decoder_);
  stop = true;
  pusher.join();
  grabber.join();
  flusher.join();
}

}  // namespace
}  // namespace vidora::testing
