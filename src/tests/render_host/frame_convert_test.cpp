// Frame colour conversion through swscale.

#include <gtest/gtest.h>

extern "C" {
#include <libavutil/frame.h>
#include <libavutil/pixfmt.h>
}

#include <memory>

#include "av/av_frame_convert.h"

namespace {

struct FrameDeleter {
  void operator()(AVFrame* frame) const { av_frame_free(&frame); }
};
using FramePtr = std::unique_ptr<AVFrame, FrameDeleter>;

FramePtr solidRgb(int width, int height, uint8_t r, uint8_t g, uint8_t b) {
  FramePtr frame(av_frame_alloc());
  frame->format = AV_PIX_FMT_RGB24;
  frame->width = width;
  frame->height = height;
  EXPECT_EQ(av_frame_get_buffer(frame.get(), 0), 0);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      uint8_t* p = frame->data[0] + y * frame->linesize[0] + x * 3;
      p[0] = r;
      p[1] = g;
      p[2] = b;
    }
  }
  return frame;
}

TEST(FrameConvertTest, ReusesItsOutputFrameUntilTheSourceChanges) {
  CAVFrameConvert converter(0);
  FramePtr big = solidRgb(1920, 1080, 10, 20, 30);
  AVFrame* first = converter.convert(big.get(), AV_PIX_FMT_YUV420P, false);
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(converter.convert(big.get(), AV_PIX_FMT_YUV420P, false), first);
  FramePtr small = solidRgb(1280, 720, 10, 20, 30);
  AVFrame* rebuilt = converter.convert(small.get(), AV_PIX_FMT_YUV420P, false);
  ASSERT_NE(rebuilt, nullptr);
  EXPECT_EQ(rebuilt->width, 1280);
  EXPECT_EQ(rebuilt->height, 720);
  // Another target for the same source keeps the first one.
  AVFrame* same = converter.convert(small.get(), AV_PIX_FMT_NV12, false);
  ASSERT_NE(same, nullptr);
  EXPECT_EQ(same->format, AV_PIX_FMT_YUV420P);
  FramePtr owned(converter.convert(small.get(), AV_PIX_FMT_YUV420P, true));
  ASSERT_TRUE(owned);
  EXPECT_NE(owned.get(), same);
  EXPECT_EQ(owned->width, 1280);
}

// Red turns into BT.601 luma 81 by default and BT.709 luma 63 when the target space says so;
// details set before the first conversion apply when the context is built.
TEST(FrameConvertTest, ColourDetailsSelectTheCoefficients) {
  struct Case {
    bool setDetails;
    int expectedLuma;
  } cases[] = {{false, 81}, {true, 63}};
  for (const Case& c : cases) {
    CAVFrameConvert converter(0);
    if (c.setDetails) {
      converter.setColorspaceDetails(2, 1, 1, 0);
      converter.setColorspaceDetails(2, 1, 1, 0);
    }
    FramePtr red = solidRgb(64, 64, 255, 0, 0);
    AVFrame* yuv = converter.convert(red.get(), AV_PIX_FMT_YUV420P, false);
    ASSERT_NE(yuv, nullptr);
    EXPECT_NEAR(yuv->data[0][32 * yuv->linesize[0] + 32], c.expectedLuma, 2);
  }
}

TEST(FrameConvertTest, FailuresGiveNull) {
  CAVFrameConvert converter(0);
  EXPECT_EQ(converter.convert(nullptr, AV_PIX_FMT_YUV420P, false), nullptr);
  FramePtr empty(av_frame_alloc());
  empty->format = AV_PIX_FMT_RGB24;
  EXPECT_EQ(converter.convert(empty.get(), AV_PIX_FMT_YUV420P, false), nullptr);
  EXPECT_EQ(converter.convert(empty.get(), AV_PIX_FMT_YUV420P, true), nullptr);
}

}  // namespace
