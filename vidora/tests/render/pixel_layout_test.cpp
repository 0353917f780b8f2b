#include <gtest/gtest.h>

#include <numeric>
#include <vector>

#include "render/ColorSpace.h"
#include "render/CommonArea.h"
#include "render/PixelFormatLayout.h"
#include "vidora/xrenderer.h"

namespace vidora::render {
namespace {

TEST(CommonArea, CutBlockIsPackedFromTheVisibleColumns) {
  // 200x20 one-byte block at (-10, 0) on a 100x100 canvas.
  std::vector<uint8_t> block(200 * 20);
  for (size_t i = 0; i < block.size(); ++i) block[i] = static_cast<uint8_t>(i % 200);
  std::vector<uint8_t> scratch(200 * 20 * 4);
  ClippedBlock out;
  ASSERT_TRUE(CalcCommonArea({-10, 0}, {200, 20}, 1, 200, block.data(), scratch.data(),
                             {100, 100}, out));
  EXPECT_EQ(out.x, 0);
  EXPECT_EQ(out.y, 0);
  EXPECT_EQ(out.width, 100);
  EXPECT_EQ(out.height, 20);
  EXPECT_EQ(out.stride, 100);
  EXPECT_EQ(out.data, scratch.data());
  EXPECT_EQ(out.data[0], 10);       // source column 10
  EXPECT_EQ(out.data[99], 109);
  EXPECT_EQ(out.data[100 * 19], 10);
}

TEST(CommonArea, WhollyVisibleBlockIsPassedThrough) {
  std::vector<uint8_t> block(50 * 50 * 4, 7);
  std::vector<uint8_t> scratch(block.size());
  ClippedBlock out;
  ASSERT_TRUE(CalcCommonArea({0, 0}, {50, 50}, 4, 200, block.data(), scratch.data(), {100, 100},
                             out));
  EXPECT_EQ(out.data, block.data());
  EXPECT_EQ(out.stride, 200);
  EXPECT_EQ(out.width, 50);
}

TEST(CommonArea, RowsAndBytesOffsetByNegativePosition) {
  // 4-byte pixels, block 4x4 at (-1, -2) on a 2x2 canvas: source rows 2-3, columns 1-2.
  std::vector<uint8_t> block(4 * 4 * 4);
  std::iota(block.begin(), block.end(), 0);
  std::vector<uint8_t> scratch(block.size());
  ClippedBlock out;
  ASSERT_TRUE(CalcCommonArea({-1, -2}, {4, 4}, 4, 16, block.data(), scratch.data(), {2, 2}, out));
  EXPECT_EQ(out.width, 2);
  EXPECT_EQ(out.height, 2);
  EXPECT_EQ(out.stride, 8);
  EXPECT_EQ(out.data[0], 2 * 16 + 4);
  EXPECT_EQ(out.data[8], 3 * 16 + 4);
}

TEST(CommonArea, NothingVisibleOrNoBytesPerPixel) {
  uint8_t byte = 0;
  uint8_t scratch[16];
  ClippedBlock out;
  EXPECT_FALSE(CalcCommonArea({100, 0}, {4, 4}, 1, 4, &byte, scratch, {100, 100}, out));
  EXPECT_FALSE(CalcCommonArea({-4, 0}, {4, 4}, 1, 4, &byte, scratch, {100, 100}, out));
  EXPECT_FALSE(CalcCommonArea({0, 0}, {4, 4}, 0, 4, &byte, scratch, {100, 100}, out));
  EXPECT_FALSE(CalcCommonArea({0, 0}, {4, 4}, 1, 4, &byte, scratch, {0, 0}, out));
}

TEST(PixelFormatLayout, PlaneSizesAndBytesPerPixel) {
  PlaneLayout planes[4];
  ASSERT_EQ(PlaneLayoutsOf(RENDER_PIXEL_FORMAT_YUV420P, 1280, 720, planes), 3);
  EXPECT_EQ(planes[1].width, 640);
  EXPECT_EQ(planes[2].height, 360);
  ASSERT_EQ(PlaneLayoutsOf(RENDER_PIXEL_FORMAT_NV12, 7, 5, planes), 2);
  EXPECT_EQ(planes[1].format, PlaneFormat::RG8);
  EXPECT_EQ(planes[1].width, 3);
  EXPECT_EQ(planes[1].height, 2);
  ASSERT_EQ(PlaneLayoutsOf(RENDER_PIXEL_FORMAT_YUV422P, 7, 5, planes), 3);
  EXPECT_EQ(planes[1].width, 3);
  EXPECT_EQ(planes[1].height, 5);
  EXPECT_EQ(PlaneLayoutsOf(RENDER_PIXEL_FORMAT_HW_VIDEOTOOLBOX, 8, 8, planes), 0);
  EXPECT_EQ(PlaneLayoutsOf(12345, 8, 8, planes), 0);

  EXPECT_EQ(CalcBytePerPixel(RENDER_PIXEL_FORMAT_YUYV422, 1), 4);
  EXPECT_EQ(CalcBytePerPixel(RENDER_PIXEL_FORMAT_RGB24, 0), 3);
  EXPECT_EQ(CalcBytePerPixel(RENDER_PIXEL_FORMAT_NV21, 1), 2);
  EXPECT_EQ(CalcBytePerPixel(RENDER_PIXEL_FORMAT_BGRA32, 1), 0);
  EXPECT_EQ(CalcBytePerPixel(RENDER_PIXEL_FORMAT_YUV444P, 3), 0);
}

TEST(PixelFormatLayout, CanvasSizes) {
  struct Case {
    int32_t format;
    int plane;
    float width, height;
  } cases[] = {
      {RENDER_PIXEL_FORMAT_YUV420P, 0, 100, 60},  {RENDER_PIXEL_FORMAT_YUV420P, 2, 50, 30},
      {RENDER_PIXEL_FORMAT_NV12, 1, 50, 30},      {RENDER_PIXEL_FORMAT_YUV422P, 1, 50, 60},
      {RENDER_PIXEL_FORMAT_UYVY422, 1, 50, 60},   {RENDER_PIXEL_FORMAT_YUVJ444P, 2, 100, 60},
      {RENDER_PIXEL_FORMAT_RGBA32, 3, 0, 0},      {RENDER_PIXEL_FORMAT_HW_VIDEOTOOLBOX, 0, 0, 0},
      {RENDER_PIXEL_FORMAT_GRAPHICS_TEXTURE, 0, 0, 0}, {RENDER_PIXEL_FORMAT_NV12, 2, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.format << "/" << c.plane);
    const FloatSize size = CalcCanvasSize({100, 60}, c.format, c.plane);
    EXPECT_EQ(size.width, c.width);
    EXPECT_EQ(size.height, c.height);
  }
}

TEST(ColorSpace, FrameInformationMapsToRendererValues) {
  EXPECT_EQ(ColorSpaceFromFrame(2, 1), 3);
  EXPECT_EQ(ColorSpaceFromFrame(1, 9), 4);
  EXPECT_EQ(ColorSpaceFromFrame(2, 10), 5);
  EXPECT_EQ(ColorSpaceFromFrame(0, 5), 0);
  EXPECT_EQ(ColorSpaceFromFrame(1, 1), 2);
}

TEST(ColorSpace, CoefficientSetsTurnReferenceColoursToRgb) {
  auto convert = [](int space, float y, float u, float v) {
    const ColorCoefficients& c = CoefficientsForColorSpace(space);
    const float yuv[3] = {y + c.offset[0], u + c.offset[1], v + c.offset[2]};
    auto dot = [&](const std::array<float, 4>& row) {
      return yuv[0] * row[0] + yuv[1] * row[1] + yuv[2] * row[2];
    };
    return std::array<float, 3>{dot(c.rCoeff), dot(c.gCoeff), dot(c.bCoeff)};
  };
  // Video-range white and black in every set but the full-range one.
  for (int space : {0, 3}) {
    const auto white = convert(space, 235 / 255.0f, 128 / 255.0f, 128 / 255.0f);
    const auto black = convert(space, 16 / 255.0f, 128 / 255.0f, 128 / 255.0f);
    for (int i = 0; i < 3; ++i) {
      EXPECT_NEAR(white[i], 1, 0.005) << space;
      EXPECT_NEAR(black[i], 0, 0.005) << space;
    }
  }
  const auto fullWhite = convert(5, 1, 128 / 255.0f, 128 / 255.0f);
  EXPECT_NEAR(fullWhite[1], 1, 0.005);
  // BT.709 video-range red (Y 63, U 102, V 240).
  const auto red = convert(0, 63 / 255.0f, 102 / 255.0f, 240 / 255.0f);
  EXPECT_NEAR(red[0], 1, 0.01);
  EXPECT_NEAR(red[1], 0, 0.01);
  EXPECT_NEAR(red[2], 0, 0.01);
}

// This program opens no device: setting none leaves the choice to the first renderer.
TEST(RendererInterface, SettingNoDeviceBeforeAnyRendererSucceeds) {
  EXPECT_EQ(XRendererEx_SetMetalDevice(nullptr), 0);
  EXPECT_EQ(XRendererEx_SetMetalDevice(nullptr), 0);
}

}  // namespace
}  // namespace vidora::render
