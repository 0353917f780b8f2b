#include <gtest/gtest.h>

#include "capture/AVFrameConvert.h"
#include "capture/ChannelLayoutMask.h"

extern "C" {
#include <libavutil/frame.h>
#include <libavutil/mem.h>
}

using namespace vidora::capture;

namespace {

AVFrame* MakeFrame(AVPixelFormat format, int width, int height) {
  AVFrame* frame = av_frame_alloc();
  frame->format = format;
  frame->width = width;
  frame->height = height;
  EXPECT_EQ(av_frame_get_buffer(frame, 0), 0);
  av_frame_make_writable(frame);
  return frame;
}

TEST(AVFrameConvert, ConvertsAndHonoursAChangedTargetFormat) {
  AVFrameConvert converter(32);
  AVFrame* source = MakeFrame(AV_PIX_FMT_YUV420P, 64, 48);
  AVFrame* bgra = converter.Convert(source, AV_PIX_FMT_BGRA);
  ASSERT_NE(bgra, nullptr);
  EXPECT_EQ(bgra->format, AV_PIX_FMT_BGRA);
  EXPECT_EQ(bgra->width, 64);

  const vidora::media::FramePtr rgba = converter.ConvertToNewFrame(source, AV_PIX_FMT_RGBA);
  ASSERT_NE(rgba, nullptr);
  EXPECT_EQ(rgba->format, AV_PIX_FMT_RGBA);

  AVFrame* larger = MakeFrame(AV_PIX_FMT_YUV420P, 128, 96);
  AVFrame* rebuilt = converter.Convert(larger, AV_PIX_FMT_RGBA);
  ASSERT_NE(rebuilt, nullptr);
  EXPECT_EQ(rebuilt->width, 128);
  EXPECT_EQ(rebuilt->height, 96);
  av_frame_free(&larger);
  av_frame_free(&source);
}

TEST(ChannelLayoutMask, TranslatesLayoutsAndMasks) {
  AVChannelLayout stereo = AV_CHANNEL_LAYOUT_STEREO;
  EXPECT_EQ(av_get_legacy_mask_from_channel_layout(&stereo), 3u);
  EXPECT_EQ(av_get_legacy_mask_from_channel_layout(nullptr), 0u);

  AVChannelLayout custom{};
  custom.order = AV_CHANNEL_ORDER_CUSTOM;
  custom.nb_channels = 3;
  custom.u.map = static_cast<AVChannelCustom*>(av_calloc(3, sizeof(AVChannelCustom)));
  ASSERT_NE(custom.u.map, nullptr);
  custom.u.map[0].id = AV_CHAN_FRONT_LEFT;
  custom.u.map[1].id = AV_CHAN_FRONT_RIGHT;
  custom.u.map[2].id = static_cast<AVChannel>(70);
  EXPECT_EQ(av_get_legacy_mask_from_channel_layout(&custom), 3u);
  av_channel_layout_uninit(&custom);

  AVChannelLayout unspecified{};
  unspecified.order = AV_CHANNEL_ORDER_UNSPEC;
  unspecified.nb_channels = 2;
  EXPECT_EQ(av_get_legacy_mask_from_channel_layout(&unspecified), 0u);

  AVChannelLayout six = av_get_channel_layout_from_legacy_mask(0x3F);
  EXPECT_EQ(six.order, AV_CHANNEL_ORDER_NATIVE);
  EXPECT_EQ(six.nb_channels, 6);
  EXPECT_EQ(av_get_channel_from_legacy_mask(0x3F), 6);
}

}  // namespace
