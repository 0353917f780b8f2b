#include <gtest/gtest.h>

#include <cstring>

#include "capture/SubtitleContext.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavutil/mem.h>
}

using namespace vidora::capture;

namespace {

// A palette bitmap rectangle of the given geometry, all pixels palette entry 1.
AVSubtitleRect* MakeRect(int x, int y, int w, int h) {
  auto* rect = static_cast<AVSubtitleRect*>(av_mallocz(sizeof(AVSubtitleRect)));
  rect->type = SUBTITLE_BITMAP;
  rect->x = x;
  rect->y = y;
  rect->w = w;
  rect->h = h;
  rect->nb_colors = 4;
  rect->linesize[0] = w;
  rect->data[0] = static_cast<uint8_t*>(av_malloc(static_cast<size_t>(w * h)));
  std::memset(rect->data[0], 1, static_cast<size_t>(w * h));
  rect->data[1] = static_cast<uint8_t*>(av_mallocz(256 * 4));
  reinterpret_cast<uint32_t*>(rect->data[1])[1] = 0xff00ff00;
  return rect;
}

TEST(SubtitleContext, RectanglePastTheRightEdgeIsCut) {
  AVSubtitle subtitle{};
  subtitle.num_rects = 1;
  subtitle.rects = static_cast<AVSubtitleRect**>(av_mallocz(sizeof(AVSubtitleRect*)));
  subtitle.rects[0] = MakeRect(600, 400, 100, 20);
  SCFrame frame{};
  frame.width = 640;
  frame.height = 480;
  frame.subtitle = &subtitle;

  SubtitleContext context;
  SubtitleImage* image = context.GetSubtitle(&frame);
  ASSERT_NE(image, nullptr);
  EXPECT_EQ(image->x, 600);
  EXPECT_EQ(image->width, 40);
  EXPECT_EQ(image->height, 20);
  EXPECT_EQ(image->frameWidth, 640);
  EXPECT_EQ(subtitle.rects[0]->w, 40);
  const uint32_t pixel = *reinterpret_cast<const uint32_t*>(image->data);
  EXPECT_EQ(pixel, 0xff00ff00u);  // BGRA in memory order of the palette colour
  avsubtitle_free(&subtitle);

  SCFrame empty{};
  AVSubtitle none{};
  empty.subtitle = &none;
  EXPECT_EQ(context.GetSubtitle(&empty), nullptr);
}

}  // namespace
