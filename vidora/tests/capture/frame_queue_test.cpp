#include <gtest/gtest.h>

#include <chrono>
#include <future>

#include "capture/CaptureEngine.h"
#include "capture/FrameQueue.h"

extern "C" {
#include <libavformat/avformat.h>
#include <libavutil/frame.h>
}

using namespace vidora::capture;

namespace {

AVFrame* MakeVideoFrame(AVPixelFormat format, int64_t pts, int width = 64, int height = 48) {
  AVFrame* frame = av_frame_alloc();
  frame->format = format;
  frame->width = width;
  frame->height = height;
  frame->pts = pts;
  EXPECT_EQ(av_frame_get_buffer(frame, 0), 0);
  return frame;
}

AVFrame* MakeAudioFrame(int64_t pts) {
  AVFrame* frame = av_frame_alloc();
  frame->format = AV_SAMPLE_FMT_FLTP;
  frame->nb_samples = 64;
  frame->sample_rate = 48000;
  AVChannelLayout stereo = AV_CHANNEL_LAYOUT_STEREO;
  av_channel_layout_copy(&frame->ch_layout, &stereo);
  frame->pts = pts;
  EXPECT_EQ(av_frame_get_buffer(frame, 0), 0);
  return frame;
}

class FrameQueueTest : public ::testing::Test {
 protected:
  FrameQueueTest() { ResetConfiguration(&configuration_); }

  std::unique_ptr<FrameQueue> MakeQueue(int mediaType) {
    auto queue = std::make_unique<FrameQueue>(mediaType, FrameQueue::CapacityFor(mediaType));
    queue->SetConfiguration(&configuration_);
    return queue;
  }

  // Queues one software frame and returns its record once the queue has finished it.
  const SCFrame& PassThrough(FrameQueue& queue, AVPixelFormat format) {
    AVFrame* frame = MakeVideoFrame(format, 0);
    EXPECT_EQ(queue.Enqueue(frame, nullptr, 0, 0), 0);
    av_frame_free(&frame);
    FrameNode* node = nullptr;
    EXPECT_EQ(queue.RequestReadableNode(node), 0);
    return node->record;
  }

  SCConfiguration configuration_{};
};

TEST_F(FrameQueueTest, CapacityByMediaType) {
  EXPECT_EQ(FrameQueue::CapacityFor(AVMEDIA_TYPE_VIDEO), 3);
  EXPECT_EQ(FrameQueue::CapacityFor(AVMEDIA_TYPE_AUDIO), 9);
  EXPECT_EQ(FrameQueue::CapacityFor(AVMEDIA_TYPE_SUBTITLE), 16);
  EXPECT_EQ(FrameQueue::CapacityFor(AVMEDIA_TYPE_DATA), 2);
}

TEST_F(FrameQueueTest, FourthVideoFrameWaitsForTheReader) {
  auto queue = MakeQueue(AVMEDIA_TYPE_VIDEO);
  for (int i = 0; i < 3; ++i) {
    AVFrame* frame = MakeVideoFrame(AV_PIX_FMT_YUV420P, i);
    ASSERT_EQ(queue->Enqueue(frame, nullptr, 0, 0), 0);
    av_frame_free(&frame);
  }
  auto fourth = std::async(std::launch::async, [&] {
    AVFrame* frame = MakeVideoFrame(AV_PIX_FMT_YUV420P, 3);
    int ret = queue->Enqueue(frame, nullptr, 0, 0);
    av_frame_free(&frame);
    return ret;
  });
  EXPECT_EQ(fourth.wait_for(std::chrono::milliseconds(50)), std::future_status::timeout);
  queue->Next(true);  // only marks the first frame shown
  EXPECT_EQ(queue->Size(), 3);
  EXPECT_EQ(fourth.wait_for(std::chrono::milliseconds(50)), std::future_status::timeout);
  queue->Next(true);  // releases it
  EXPECT_EQ(fourth.get(), 0);
  EXPECT_EQ(queue->Size(), 3);

  // A writer waiting for room returns -1 when the queue closes.
  auto blocked = std::async(std::launch::async, [&] {
    AVFrame* frame = MakeVideoFrame(AV_PIX_FMT_YUV420P, 4);
    int ret = queue->Enqueue(frame, nullptr, 0, 0);
    av_frame_free(&frame);
    return ret;
  });
  queue->Close();
  EXPECT_EQ(blocked.get(), -1);
}

TEST_F(FrameQueueTest, PeekNextNeedsTwoUnshownFrames) {
  auto queue = MakeQueue(AVMEDIA_TYPE_AUDIO);
  AVFrame* frame = MakeAudioFrame(0);
  queue->Enqueue(frame, nullptr, 0, 0);
  FrameNode* node = nullptr;
  EXPECT_FALSE(queue->PeekNext(node));
  EXPECT_TRUE(queue->Peek(node));
  EXPECT_EQ(node->record.nbSamples, 64);
  EXPECT_EQ(node->record.sampleRate, 48000);
  av_frame_free(&frame);
  frame = MakeAudioFrame(64);
  queue->Enqueue(frame, nullptr, 0, 0);
  av_frame_free(&frame);
  EXPECT_TRUE(queue->PeekNext(node));
  EXPECT_EQ(queue->Remaining(), 2);
}

TEST_F(FrameQueueTest, AutomaticOutputFormatKeepsNv12AndConvertsTenBit) {
  auto nv12 = MakeQueue(AVMEDIA_TYPE_VIDEO);
  EXPECT_EQ(PassThrough(*nv12, AV_PIX_FMT_NV12).format, AV_PIX_FMT_NV12);

  ResetConfiguration(&configuration_);
  auto tenBit = MakeQueue(AVMEDIA_TYPE_VIDEO);
  const SCFrame& converted = PassThrough(*tenBit, AV_PIX_FMT_YUV420P10LE);
  EXPECT_EQ(converted.format, AV_PIX_FMT_BGRA);
  EXPECT_NE(converted.data[0], nullptr);
  EXPECT_EQ(converted.width, 64);
  EXPECT_EQ(configuration_.outputFormat, AV_PIX_FMT_BGRA);

  ResetConfiguration(&configuration_);
  configuration_.highBitDepthOutput = 1;
  auto p010 = MakeQueue(AVMEDIA_TYPE_VIDEO);
  EXPECT_EQ(PassThrough(*p010, AV_PIX_FMT_P010LE).format, AV_PIX_FMT_P010LE);
}

TEST_F(FrameQueueTest, FailedHardwareDownloadFinishesTheSlotWithoutPicture) {
  configuration_.softwareOutput = 0;
  auto queue = MakeQueue(AVMEDIA_TYPE_VIDEO);
  // Not a hardware frame: the download fails, and the reader must not wait for it.
  AVFrame* fake = MakeVideoFrame(AV_PIX_FMT_NV12, 0);
  configuration_.softwareOutput = 1;
  ASSERT_EQ(queue->Enqueue(nullptr, fake, 0, 0), 0);
  av_frame_free(&fake);
  FrameNode* node = nullptr;
  ASSERT_EQ(queue->RequestReadableNode(node), 0);
  EXPECT_EQ(node->record.data[0], nullptr);
  EXPECT_EQ(node->record.width, 0);
}

TEST_F(FrameQueueTest, HardwareFramesStayUnlessTheirFormatIsFiltered) {
  struct Case {
    bool filtered;
    bool expectHardwareRecord;
  } cases[] = {
      {false, true},   // hardware frames wanted: the record describes the hardware frame
      {true, false},   // a filtered hardware format switches to downloads from the first frame
  };
  for (const Case& c : cases) {
    ResetConfiguration(&configuration_);
    configuration_.softwareOutput = 0;
    if (c.filtered) AddPixelFormatFilter(AV_PIX_FMT_VAAPI);
    auto queue = MakeQueue(AVMEDIA_TYPE_VIDEO);
    // A hardware-format frame without a frames context: a download of it fails.
    AVFrame* hardware = av_frame_alloc();
    hardware->format = AV_PIX_FMT_VAAPI;
    hardware->width = 64;
    hardware->height = 48;
    hardware->pts = 7;
    ASSERT_EQ(queue->Enqueue(nullptr, hardware, 0, 0), 0);
    av_frame_free(&hardware);
    FrameNode* node = nullptr;
    ASSERT_EQ(queue->RequestReadableNode(node), 0);
    if (c.expectHardwareRecord) {
      EXPECT_EQ(node->record.frame, node->hwFrame.get());
      EXPECT_EQ(node->record.format, AV_PIX_FMT_VAAPI);
      EXPECT_EQ(node->record.width, 64);
      EXPECT_EQ(node->record.pts, 7);
      EXPECT_EQ(configuration_.softwareOutput, 0);
    } else {
      EXPECT_EQ(node->record.frame, nullptr);
      EXPECT_EQ(node->record.width, 0);
      EXPECT_EQ(configuration_.softwareOutput, 1);
    }
    RemovePixelFormatFilter(AV_PIX_FMT_VAAPI);
  }
}

TEST_F(FrameQueueTest, ClearDropsTheShownFrameSoTheNextOneIsHandedOut) {
  auto queue = MakeQueue(AVMEDIA_TYPE_AUDIO);
  for (int64_t pts : {0, 64}) {
    AVFrame* frame = MakeAudioFrame(pts);
    queue->Enqueue(frame, nullptr, 0, 0);
    av_frame_free(&frame);
  }
  queue->Next(true);  // the first frame is now the shown one
  queue->Clear();
  EXPECT_EQ(queue->Size(), 0);
  FrameNode* node = nullptr;
  EXPECT_FALSE(queue->Peek(node));
  AVFrame* frame = MakeAudioFrame(128);
  queue->Enqueue(frame, nullptr, 0, 1);
  av_frame_free(&frame);
  ASSERT_TRUE(queue->Peek(node));
  EXPECT_EQ(node->record.pts, 128);
  EXPECT_EQ(queue->Remaining(), 1);
}

TEST_F(FrameQueueTest, EndMarkerHasNoPlanes) {
  auto queue = MakeQueue(AVMEDIA_TYPE_VIDEO);
  ASSERT_EQ(queue->Enqueue(nullptr, nullptr, 1, 0), 0);
  FrameNode* node = nullptr;
  ASSERT_TRUE(queue->Peek(node));
  EXPECT_EQ(node->record.endOfStream, 1);
  EXPECT_EQ(node->record.data[0], nullptr);
}

TEST_F(FrameQueueTest, ExactSeekDropsFramesBeforeTheTarget) {
  AVFormatContext* context = avformat_alloc_context();
  AVStream* stream = avformat_new_stream(context, nullptr);
  stream->time_base = AVRational{1, 1000};

  auto audio = MakeQueue(AVMEDIA_TYPE_AUDIO);
  audio->SetStream(stream);
  audio->SetTargetPts(10000, 10000);
  for (int64_t pts : {9000, 10000, 5000}) {
    AVFrame* frame = MakeAudioFrame(pts);
    audio->Enqueue(frame, nullptr, 0, 0);
    av_frame_free(&frame);
  }
  // 9000 dropped; 10000 reached the target, after which nothing is filtered.
  EXPECT_EQ(audio->Remaining(), 2);

  struct Case {
    int seekPositionMs;
    int expectedRemaining;  // after frames at 12000 and 12040 ms
  } cases[] = {
      {10000, 1},  // overshoot: the first frame is dropped and an earlier seek is asked for
      {0, 2},      // the seek already started at 0: the target lies before the first frame
  };
  for (const Case& c : cases) {
    auto video = MakeQueue(AVMEDIA_TYPE_VIDEO);
    video->SetStream(stream);
    video->SetTargetPts(10000, c.seekPositionMs);
    for (int64_t pts : {12000, 12040}) {
      AVFrame* frame = MakeVideoFrame(AV_PIX_FMT_YUV420P, pts);
      video->Enqueue(frame, nullptr, 0, 0);
      av_frame_free(&frame);
    }
    EXPECT_EQ(video->Remaining(), c.expectedRemaining) << c.seekPositionMs;
  }
  avformat_free_context(context);
}

}  // namespace
