// Draws test pictures with the renderer on the machine's OpenGL ES 3 and reads them back.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <fstream>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "render/ColorSpace.h"
#include "render/ObjReader.h"
#include "render/MetalRenderer.h"
#include "render/RendererDevice.h"
#include "render/Texture2D.h"
#include "testsupport/loopback_services.h"
#include "vidora/xmemory_texture.h"
#include "vidora/xrenderer.h"

namespace vidora::render {
namespace {

// Read-back colours may differ from the computed ones by this much per channel: the YUV
// planes are 8-bit and the rasteriser converts in single precision.
constexpr int kTolerance = 3;
constexpr int kWidth = 64;
constexpr int kHeight = 32;

using Rgb = std::array<int, 3>;

// Quadrants: top-left red, top-right green, bottom-left blue, bottom-right grey.
constexpr std::array<Rgb, 4> kQuadrantColours = {{{255, 0, 0}, {0, 255, 0}, {0, 0, 255}, {128, 128, 128}}};

Rgb PatternColour(int x, int y) {
  return kQuadrantColours[(y < kHeight / 2 ? 0 : 2) + (x < kWidth / 2 ? 0 : 1)];
}

struct Yuv {
  uint8_t y, u, v;
};

// BT.709 video range, the renderer's default colour space.
Yuv ToYuv(const Rgb& rgb) {
  const double r = rgb[0] / 255.0, g = rgb[1] / 255.0, b = rgb[2] / 255.0;
  auto byte = [](double value) { return static_cast<uint8_t>(std::clamp(std::lround(value), 0L, 255L)); };
  return {byte(16 + 219 * (0.2126 * r + 0.7152 * g + 0.0722 * b)),
          byte(128 + 224 * (-0.1146 * r - 0.3854 * g + 0.5 * b)),
          byte(128 + 224 * (0.5 * r - 0.4542 * g - 0.0458 * b))};
}

// What the fragment stage makes of quantised YUV.
Rgb FromYuv(const Yuv& yuv, int colorSpace = 0) {
  const ColorCoefficients& c = CoefficientsForColorSpace(colorSpace);
  const float v[3] = {yuv.y / 255.0f + c.offset[0], yuv.u / 255.0f + c.offset[1],
                      yuv.v / 255.0f + c.offset[2]};
  auto channel = [&](const std::array<float, 4>& row) {
    const float value = v[0] * row[0] + v[1] * row[1] + v[2] * row[2];
    return static_cast<int>(std::lround(std::clamp(value, 0.0f, 1.0f) * 255));
  };
  return {channel(c.rCoeff), channel(c.gCoeff), channel(c.bCoeff)};
}

struct RendererDeleter {
  void operator()(XRendererEx* renderer) const { XRendererEx_Destroy(renderer); }
};
struct TextureDeleter {
  void operator()(XTextureEx* texture) const { XTextureEx_Destroy(texture); }
};
using RendererPtr = std::unique_ptr<XRendererEx, RendererDeleter>;
using TexturePtr = std::unique_ptr<XTextureEx, TextureDeleter>;

MetalRenderer& Internal(XRendererEx* renderer) { return *reinterpret_cast<MetalRenderer*>(renderer); }
Texture2D& Internal(XTextureEx* texture) { return *reinterpret_cast<Texture2D*>(texture); }
void* Handle(GLuint texture) { return reinterpret_cast<void*>(static_cast<uintptr_t>(texture)); }

class RendererGpuTest : public testing::Test {
 protected:
  void SetUp() override {
    std::string reason;
    if (SharedDevice(&reason) == nullptr) GTEST_SKIP() << "no OpenGL ES 3 context: " << reason;
    renderer_ = MakeRenderer(kWidth, kHeight);
    ASSERT_NE(renderer_, nullptr);
  }

  static RendererPtr MakeRenderer(int width, int height) {
    RendererPtr renderer(XRendererEx_Create(nullptr));
    if (renderer) XRendererEx_Resize(renderer.get(), width, height);
    return renderer;
  }

  // Places the quad over the whole target and draws one frame of the texture.
  void DrawFullFrame(XTextureEx* texture) {
    XRendererEx_Rect(renderer_.get(), 0, 0, kWidth, kHeight, XRENDERER_RECT_LEFT | XRENDERER_RECT_TOP, 0);
    XRendererEx_Clear(renderer_.get(), 0, 0, 0, 1);
    XRendererEx_Draw(renderer_.get(), texture);
    ASSERT_EQ(XRendererEx_Present(renderer_.get(), 0), 0);
  }

  std::vector<uint8_t> ReadBack(void* texture = nullptr) {
    if (texture == nullptr) texture = XRendererEx_GetRenderTarget(renderer_.get());
    int32_t width = 0, height = 0, stride = 0;
    uint8_t* bytes = nullptr;
    uint8_t* data = XRendererEx_MapBitmapData(renderer_.get(), texture, &width, &height, &stride, &bytes);
    if (data == nullptr) return {};
    EXPECT_EQ(bytes, data);
    EXPECT_EQ(stride, width * 4);
    std::vector<uint8_t> copy(data, data + static_cast<size_t>(stride) * height);
    XRendererEx_UnmapBitmapData(data);
    return copy;
  }

  static void ExpectPixel(const std::vector<uint8_t>& image, int x, int y, const Rgb& expected,
                          int alpha = 255, int width = kWidth) {
    ASSERT_FALSE(image.empty());
    const uint8_t* p = &image[(static_cast<size_t>(y) * width + x) * 4];
    for (int i = 0; i < 3; ++i) {
      EXPECT_NEAR(p[i], expected[i], kTolerance) << "pixel (" << x << ", " << y << ") channel " << i;
    }
    EXPECT_NEAR(p[3], alpha, kTolerance) << "pixel (" << x << ", " << y << ") alpha";
  }

  // Checks the middle of each quadrant: orientation (top row first) and colour.
  void ExpectQuadrants(const std::vector<uint8_t>& image, bool throughYuv) {
    for (int q = 0; q < 4; ++q) {
      const int x = (q % 2) * kWidth / 2 + kWidth / 4;
      const int y = (q / 2) * kHeight / 2 + kHeight / 4;
      const Rgb expected = throughYuv ? FromYuv(ToYuv(kQuadrantColours[q])) : kQuadrantColours[q];
      SCOPED_TRACE(q);
      ExpectPixel(image, x, y, expected);
    }
  }

  RendererPtr renderer_;
};

TEST_F(RendererGpuTest, Nv12PatternIsDrawnAndReadBack) {
  std::vector<uint8_t> luma(kWidth * kHeight), chroma(kWidth * kHeight / 2);
  for (int y = 0; y < kHeight; ++y) {
    for (int x = 0; x < kWidth; ++x) luma[y * kWidth + x] = ToYuv(PatternColour(x, y)).y;
  }
  for (int y = 0; y < kHeight / 2; ++y) {
    for (int x = 0; x < kWidth / 2; ++x) {
      const Yuv yuv = ToYuv(PatternColour(x * 2, y * 2));
      chroma[y * kWidth + x * 2] = yuv.u;
      chroma[y * kWidth + x * 2 + 1] = yuv.v;
    }
  }
  TexturePtr texture(XTextureEx_Create(renderer_.get()));
  const int32_t strides[] = {kWidth, kWidth};
  void* planes[] = {luma.data(), chroma.data()};
  ASSERT_EQ(XTextureEx_Update(texture.get(), kWidth, kHeight, RENDER_PIXEL_FORMAT_NV12, strides, planes, nullptr), 0);
  DrawFullFrame(texture.get());
  ExpectQuadrants(ReadBack(), true);
}

TEST_F(RendererGpuTest, Yuv420pPatternWithPaddedStridesIsDrawnAndReadBack) {
  constexpr int kLumaStride = kWidth + 16;
  constexpr int kChromaStride = kWidth / 2 + 8;
  std::vector<uint8_t> y(kLumaStride * kHeight, 0xEE), u(kChromaStride * kHeight / 2, 0xEE),
      v(kChromaStride * kHeight / 2, 0xEE);
  for (int row = 0; row < kHeight; ++row) {
    for (int x = 0; x < kWidth; ++x) y[row * kLumaStride + x] = ToYuv(PatternColour(x, row)).y;
  }
  for (int row = 0; row < kHeight / 2; ++row) {
    for (int x = 0; x < kWidth / 2; ++x) {
      const Yuv yuv = ToYuv(PatternColour(x * 2, row * 2));
      u[row * kChromaStride + x] = yuv.u;
      v[row * kChromaStride + x] = yuv.v;
    }
  }
  TexturePtr texture(XTextureEx_Create(renderer_.get()));
  const int32_t strides[] = {kLumaStride, kChromaStride, kChromaStride};
  void* planes[] = {y.data(), u.data(), v.data()};
  ASSERT_EQ(XTextureEx_Update(texture.get(), kWidth, kHeight, RENDER_PIXEL_FORMAT_YUV420P, strides, planes, nullptr), 0);
  DrawFullFrame(texture.get());
  ExpectQuadrants(ReadBack(), true);
}

TEST_F(RendererGpuTest, Rgb24AndBgr24PatternsAreDrawnAndReadBack) {
  for (int32_t format : {RENDER_PIXEL_FORMAT_RGB24, RENDER_PIXEL_FORMAT_BGR24}) {
    SCOPED_TRACE(format);
    std::vector<uint8_t> pixels(kWidth * 3 * kHeight);
    for (int y = 0; y < kHeight; ++y) {
      for (int x = 0; x < kWidth; ++x) {
        Rgb rgb = PatternColour(x, y);
        if (format == RENDER_PIXEL_FORMAT_BGR24) std::swap(rgb[0], rgb[2]);
        for (int i = 0; i < 3; ++i) pixels[(y * kWidth + x) * 3 + i] = static_cast<uint8_t>(rgb[i]);
      }
    }
    TexturePtr texture(XTextureEx_Create(renderer_.get()));
    const int32_t strides[] = {kWidth * 3};
    void* planes[] = {pixels.data()};
    ASSERT_EQ(XTextureEx_Update(texture.get(), kWidth, kHeight, format, strides, planes, nullptr), 0);
    DrawFullFrame(texture.get());
    ExpectQuadrants(ReadBack(), false);
  }
}

// One flat colour in every CPU pixel format: each format's planes and fragment stage.
TEST_F(RendererGpuTest, EveryPixelFormatDrawsItsColour) {
  constexpr int kSize = 8;
  const Rgb colour = {200, 100, 50};
  const Yuv yuv = ToYuv(colour);
  const uint8_t r = 200, g = 100, b = 50, a = 255;
  struct Case {
    int32_t format;
    std::vector<std::vector<uint8_t>> planes;  // one flat row pattern per plane
    std::vector<int> strides;
    Rgb expected;
  };
  auto flat = [](int bytes, std::vector<uint8_t> pattern) {
    std::vector<uint8_t> plane;
    while (static_cast<int>(plane.size()) < bytes) plane.insert(plane.end(), pattern.begin(), pattern.end());
    return plane;
  };
  const int full = kSize * kSize;
  const Rgb throughYuv = FromYuv(yuv);
  const Case cases[] = {
      {RENDER_PIXEL_FORMAT_YUV420P, {flat(full, {yuv.y}), flat(full / 4, {yuv.u}), flat(full / 4, {yuv.v})}, {kSize, kSize / 2, kSize / 2}, throughYuv},
      {RENDER_PIXEL_FORMAT_YUV422P, {flat(full, {yuv.y}), flat(full / 2, {yuv.u}), flat(full / 2, {yuv.v})}, {kSize, kSize / 2, kSize / 2}, throughYuv},
      {RENDER_PIXEL_FORMAT_YUVJ444P, {flat(full, {yuv.y}), flat(full, {yuv.u}), flat(full, {yuv.v})}, {kSize, kSize, kSize}, throughYuv},
      {RENDER_PIXEL_FORMAT_YUYV422, {flat(full * 2, {yuv.y, yuv.u, yuv.y, yuv.v})}, {kSize * 2}, throughYuv},
      {RENDER_PIXEL_FORMAT_UYVY422, {flat(full * 2, {yuv.u, yuv.y, yuv.v, yuv.y})}, {kSize * 2}, throughYuv},
      {RENDER_PIXEL_FORMAT_NV12, {flat(full, {yuv.y}), flat(full / 2, {yuv.u, yuv.v})}, {kSize, kSize}, throughYuv},
      {RENDER_PIXEL_FORMAT_NV21, {flat(full, {yuv.y}), flat(full / 2, {yuv.v, yuv.u})}, {kSize, kSize}, throughYuv},
      {RENDER_PIXEL_FORMAT_GRAY8, {flat(full, {g})}, {kSize}, {g, g, g}},
      {RENDER_PIXEL_FORMAT_RGB24, {flat(full * 3, {r, g, b})}, {kSize * 3}, colour},
      {RENDER_PIXEL_FORMAT_BGR24, {flat(full * 3, {b, g, r})}, {kSize * 3}, colour},
      {RENDER_PIXEL_FORMAT_RGBA32, {flat(full * 4, {r, g, b, a})}, {kSize * 4}, colour},
      {RENDER_PIXEL_FORMAT_BGRA32, {flat(full * 4, {b, g, r, a})}, {kSize * 4}, colour},
      {RENDER_PIXEL_FORMAT_ARGB32, {flat(full * 4, {a, r, g, b})}, {kSize * 4}, colour},
      {RENDER_PIXEL_FORMAT_ABGR32, {flat(full * 4, {a, b, g, r})}, {kSize * 4}, colour},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.format);
    TexturePtr texture(XTextureEx_Create(renderer_.get()));
    std::vector<void*> planes;
    for (const auto& plane : c.planes) planes.push_back(const_cast<uint8_t*>(plane.data()));
    ASSERT_EQ(XTextureEx_Update(texture.get(), kSize, kSize, c.format, c.strides.data(), planes.data(), nullptr), 0);
    DrawFullFrame(texture.get());
    ExpectPixel(ReadBack(), kWidth / 2, kHeight / 2, c.expected);
  }
}

TEST_F(RendererGpuTest, ColourSpaceSelectsTheCoefficientSet) {
  const Yuv yuv{200, 90, 170};
  std::vector<uint8_t> y(kWidth * kHeight, yuv.y), u(kWidth * kHeight / 4, yuv.u), v(kWidth * kHeight / 4, yuv.v);
  TexturePtr texture(XTextureEx_Create(renderer_.get()));
  const int32_t strides[] = {kWidth, kWidth / 2, kWidth / 2};
  void* planes[] = {y.data(), u.data(), v.data()};
  ASSERT_EQ(XTextureEx_Update(texture.get(), kWidth, kHeight, RENDER_PIXEL_FORMAT_YUVJ420P, strides, planes, nullptr), 0);
  for (int space : {0, 3, 5}) {
    SCOPED_TRACE(space);
    XRendererEx_SetColorSpace(renderer_.get(), space);
    DrawFullFrame(texture.get());
    ExpectPixel(ReadBack(), 10, 10, FromYuv(yuv, space));
  }
}

TEST_F(RendererGpuTest, UploadedPixelsKeepTheirBytes) {
  TexturePtr texture(XTextureEx_Create(renderer_.get()));
  const GLuint* slots = nullptr;

  const uint8_t rgb[] = {10, 20, 30};
  const int32_t rgbStride[] = {3};
  void* rgbPlanes[] = {const_cast<uint8_t*>(rgb)};
  ASSERT_EQ(XTextureEx_Update(texture.get(), 1, 1, RENDER_PIXEL_FORMAT_RGB24, rgbStride, rgbPlanes, nullptr), 0);
  ASSERT_EQ(Internal(texture.get()).GetTextures(&slots), 1);
  ExpectPixel(ReadBack(Handle(slots[0])), 0, 0, {10, 20, 30}, 255, 1);

  ASSERT_EQ(XTextureEx_UpdateColor(texture.get(), 1, 0.5f, 0, 1), 0);
  ASSERT_EQ(Internal(texture.get()).GetPixelFormat(), RENDER_PIXEL_FORMAT_RGBA32);
  Internal(texture.get()).GetTextures(&slots);
  const std::vector<uint8_t> colour = ReadBack(Handle(slots[0]));
  ASSERT_EQ(colour.size(), 4u);
  EXPECT_EQ(colour[0], 255);
  EXPECT_EQ(colour[1], 127);
  EXPECT_EQ(colour[2], 0);
  EXPECT_EQ(colour[3], 255);
}

TEST_F(RendererGpuTest, PlanesAndPipelinesAreReusedWhileSizeAndFormatStay) {
  std::vector<uint8_t> y(1280 * 720, 16), uv(640 * 360, 128);
  const int32_t strides[] = {1280, 640, 640};
  void* planes[] = {y.data(), uv.data(), uv.data()};
  TexturePtr first(XTextureEx_Create(renderer_.get()));
  ASSERT_EQ(XTextureEx_Update(first.get(), 1280, 720, RENDER_PIXEL_FORMAT_YUV420P, strides, planes, nullptr), 0);
  const GLuint* slots = nullptr;
  ASSERT_EQ(Internal(first.get()).GetTextures(&slots), 3);
  const std::array<GLuint, 3> before = {slots[0], slots[1], slots[2]};
  const PipelineState* pipeline = Internal(first.get()).GetPipeline();
  ASSERT_NE(pipeline, nullptr);
  ASSERT_NE(Internal(first.get()).GetPipelineEx(), nullptr);
  EXPECT_NE(Internal(first.get()).GetPipelineEx(), pipeline);

  ASSERT_EQ(XTextureEx_Update(first.get(), 1280, 720, RENDER_PIXEL_FORMAT_YUV420P, strides, planes, nullptr), 0);
  Internal(first.get()).GetTextures(&slots);
  EXPECT_EQ(before, (std::array<GLuint, 3>{slots[0], slots[1], slots[2]}));

  // Another texture of the same format and sample count shares the compiled pipeline.
  TexturePtr second(XTextureEx_Create(renderer_.get()));
  ASSERT_EQ(XTextureEx_Update(second.get(), 1280, 720, RENDER_PIXEL_FORMAT_YUV420P, strides, planes, nullptr), 0);
  EXPECT_EQ(Internal(second.get()).GetPipeline(), pipeline);

  // A new size rebuilds the planes; Reset forces a rebuild at the same size.
  std::vector<uint8_t> nv(7 * 5 * 2, 128);
  const int32_t nvStrides[] = {7, 6};
  void* nvPlanes[] = {nv.data(), nv.data()};
  ASSERT_EQ(XTextureEx_Update(first.get(), 7, 5, RENDER_PIXEL_FORMAT_NV12, nvStrides, nvPlanes, nullptr), 0);
  ASSERT_EQ(Internal(first.get()).GetTextures(&slots), 2);
  int32_t w = 0, h = 0, stride = 0;
  ASSERT_NE(XRendererEx_MapBitmapData(renderer_.get(), Handle(slots[1]), &w, &h, &stride, nullptr), nullptr);
  EXPECT_EQ(w, 3);
  EXPECT_EQ(h, 2);
}

TEST_F(RendererGpuTest, UniformGroupsAndModelBuffersAreReusedFrameAfterFrame) {
  TexturePtr texture(XTextureEx_Create(renderer_.get()));
  ASSERT_EQ(XTextureEx_UpdateColor(texture.get(), 1, 1, 1, 1), 0);
  MetalRenderer& renderer = Internal(renderer_.get());
  for (int frame = 0; frame < 3; ++frame) {
    XRendererEx_Draw(renderer_.get(), texture.get());
    XRendererEx_Draw(renderer_.get(), texture.get());
    EXPECT_NE(XRendererEx_GetRenderPassDescriptor(renderer_.get()), nullptr);
    XRendererEx_Present(renderer_.get(), 0);
    EXPECT_EQ(renderer.UniformGroupCount(), 3u);  // two draws and the present
    EXPECT_EQ(renderer.FreeUniformGroupCount(), 3u);
    EXPECT_EQ(XRendererEx_GetRenderPassDescriptor(renderer_.get()), nullptr);
  }
  XRendererEx_SetBehave(renderer_.get(), 2);
  XRendererEx_Draw(renderer_.get(), texture.get());
  XRendererEx_Draw(renderer_.get(), texture.get());
  XRendererEx_Present(renderer_.get(), 0);
  EXPECT_EQ(renderer.Model(0)->BufferCount(), 2u);  // behave 0 and 2, each made once
}

TEST_F(RendererGpuTest, ClearWithoutDrawAndLoadedContentsOnTheNextFrame) {
  XRendererEx_Clear(renderer_.get(), 0, 0, 1, 1);
  XRendererEx_Present(renderer_.get(), 1);
  ExpectPixel(ReadBack(), 5, 5, {0, 0, 255});
  XRendererEx_Present(renderer_.get(), 0);  // no clear: the previous picture stays
  ExpectPixel(ReadBack(), 60, 30, {0, 0, 255});
}

TEST_F(RendererGpuTest, RectPlacesTheQuadOnPixelRectangles) {
  TexturePtr texture(XTextureEx_Create(renderer_.get()));
  ASSERT_EQ(XTextureEx_UpdateColor(texture.get(), 1, 1, 1, 1), 0);
  XRendererEx_Clear(renderer_.get(), 0, 0, 0, 1);
  // Left half, by its left/top corner; then the bottom-right quarter by its right/bottom corner.
  XRendererEx_Rect(renderer_.get(), 0, 0, kWidth / 2, kHeight, XRENDERER_RECT_LEFT | XRENDERER_RECT_TOP, 1);
  XRendererEx_Draw(renderer_.get(), texture.get());
  XRendererEx_Rect(renderer_.get(), kWidth, kHeight, kWidth / 2, kHeight / 2, XRENDERER_RECT_RIGHT | XRENDERER_RECT_BOTTOM, 0);
  XRendererEx_SetMixColor(renderer_.get(), 1, 0, 0, 1);
  XRendererEx_Draw(renderer_.get(), texture.get());
  XRendererEx_Present(renderer_.get(), 0);
  const auto image = ReadBack();
  ExpectPixel(image, 1, 1, {255, 255, 255});
  ExpectPixel(image, 30, 30, {255, 255, 255});
  ExpectPixel(image, 34, 1, {0, 0, 0});
  ExpectPixel(image, 62, 30, {255, 0, 0});
  ExpectPixel(image, 34, 17, {255, 0, 0});

  float x = 1, y = 1, z = 1;
  XRendererEx_GetCameraPosition(renderer_.get(), &x, &y, &z);
  EXPECT_EQ(z, 0);  // the camera was reset by the first Rect
}

TEST_F(RendererGpuTest, MixColourAlphaBlendsOverTheCleared) {
  TexturePtr texture(XTextureEx_Create(renderer_.get()));
  ASSERT_EQ(XTextureEx_UpdateColor(texture.get(), 1, 1, 1, 1), 0);
  XRendererEx_SetMixColor(renderer_.get(), 1, 1, 1, 0.5f);
  DrawFullFrame(texture.get());  // white at half alpha over opaque black
  ExpectPixel(ReadBack(), 10, 10, {128, 128, 128}, 255);
}

TEST_F(RendererGpuTest, SplitModeTakesAlphaFromTheOtherHalf) {
  // Top half: red picture; bottom half: matte white on the left, black on the right.
  std::vector<uint8_t> pixels(kWidth * 3 * kHeight);
  for (int y = 0; y < kHeight; ++y) {
    for (int x = 0; x < kWidth; ++x) {
      uint8_t* p = &pixels[(y * kWidth + x) * 3];
      if (y < kHeight / 2) {
        p[0] = 255;
      } else {
        std::fill(p, p + 3, x < kWidth / 2 ? 255 : 0);
      }
    }
  }
  TexturePtr texture(XTextureEx_Create(renderer_.get()));
  const int32_t strides[] = {kWidth * 3};
  void* planes[] = {pixels.data()};
  ASSERT_EQ(XTextureEx_Update(texture.get(), kWidth, kHeight, RENDER_PIXEL_FORMAT_RGB24, strides, planes, nullptr), 0);
  XRendererEx_SetSplitMode(renderer_.get(), 2);
  DrawFullFrame(texture.get());
  const auto image = ReadBack();
  ExpectPixel(image, 10, 16, {255, 0, 0});  // opaque matte: the red shows
  ExpectPixel(image, 50, 16, {0, 0, 0});    // clear matte: the black background stays
}

TEST_F(RendererGpuTest, RenderTargetsTakeTheDrawsUntilUnset) {
  XRenderTargetEx* target = XRenderTargetEx_Create(renderer_.get(), kWidth, kHeight);
  ASSERT_NE(target, nullptr);
  void* targetTexture = XRenderTargetEx_GetRenderTarget(target);
  ASSERT_NE(targetTexture, nullptr);
  EXPECT_NE(targetTexture, XRendererEx_GetRenderTarget(renderer_.get()));

  XRendererEx_Clear(renderer_.get(), 0, 0, 0, 1);
  XRendererEx_Present(renderer_.get(), 0);
  XRendererEx_SetRenderTarget(renderer_.get(), target);
  XRendererEx_Clear(renderer_.get(), 0, 1, 0, 1);
  XRendererEx_Present(renderer_.get(), 0);
  ExpectPixel(ReadBack(targetTexture), 3, 3, {0, 255, 0});
  ExpectPixel(ReadBack(), 3, 3, {0, 0, 0});

  // The target's picture can be drawn like any other texture.
  XRendererEx_SetRenderTarget(renderer_.get(), nullptr);
  TexturePtr texture(XTextureEx_Create(renderer_.get()));
  void* planes[] = {targetTexture};
  const int32_t strides[] = {0};
  ASSERT_EQ(XTextureEx_Update(texture.get(), 0, 0, RENDER_PIXEL_FORMAT_GRAPHICS_TEXTURE, strides, planes, nullptr), 0);
  DrawFullFrame(texture.get());
  ExpectPixel(ReadBack(), 40, 20, {0, 255, 0});

  // Another caller texture of the same size replaces the first.
  XRenderTargetEx* second = XRenderTargetEx_Create(renderer_.get(), kWidth, kHeight);
  void* secondPlanes[] = {XRenderTargetEx_GetRenderTarget(second)};
  ASSERT_EQ(XTextureEx_Update(texture.get(), 0, 0, RENDER_PIXEL_FORMAT_GRAPHICS_TEXTURE, strides, secondPlanes, nullptr), 0);
  const GLuint* slots = nullptr;
  ASSERT_EQ(Internal(texture.get()).GetTextures(&slots), 1);
  EXPECT_EQ(Handle(slots[0]), secondPlanes[0]);
  texture.reset();
  XRenderTargetEx_Destroy(second);

  // Destroying the current target leaves the renderer drawing into its own texture.
  XRendererEx_SetRenderTarget(renderer_.get(), target);
  XRenderTargetEx_Destroy(target);
  XRendererEx_Clear(renderer_.get(), 1, 0, 0, 1);
  XRendererEx_Present(renderer_.get(), 0);
  ExpectPixel(ReadBack(), 3, 3, {255, 0, 0});
}

TEST_F(RendererGpuTest, MultisampledRendererResolvesIntoItsTexture) {
  XRendererEx_EnableMSAA(4);
  RendererPtr msaa = MakeRenderer(kWidth, kHeight);
  XRendererEx_EnableMSAA(0);
  ASSERT_NE(msaa, nullptr);
  EXPECT_EQ(Internal(msaa.get()).GetMsaaLevel(), 4);
  TexturePtr texture(XTextureEx_Create(msaa.get()));
  ASSERT_EQ(XTextureEx_UpdateColor(texture.get(), 0, 1, 1, 1), 0);
  XRendererEx_Rect(msaa.get(), 0, 0, kWidth, kHeight, XRENDERER_RECT_LEFT | XRENDERER_RECT_TOP, 0);
  XRendererEx_Clear(msaa.get(), 0, 0, 0, 1);
  XRendererEx_Draw(msaa.get(), texture.get());
  XRendererEx_Present(msaa.get(), 0);
  int32_t w = 0, h = 0, stride = 0;
  uint8_t* data = XRendererEx_MapBitmapData(msaa.get(), XRendererEx_GetRenderTarget(msaa.get()), &w, &h, &stride, nullptr);
  ASSERT_NE(data, nullptr);
  EXPECT_EQ(data[(10 * kWidth + 10) * 4 + 1], 255);
  EXPECT_EQ(data[(10 * kWidth + 10) * 4 + 0], 0);
}

TEST_F(RendererGpuTest, RegionUpdatesAreClippedToThePlane) {
  TexturePtr texture(XTextureEx_Create(renderer_.get()));
  std::vector<uint8_t> black(4 * 4 * 4, 0);
  const int32_t strides[] = {16};
  void* planes[] = {black.data()};
  ASSERT_EQ(XTextureEx_Update(texture.get(), 4, 4, RENDER_PIXEL_FORMAT_RGBA32, strides, planes, nullptr), 0);
  std::vector<uint8_t> white(3 * 3 * 4, 255);
  EXPECT_EQ(XTextureEx_UpdateGraphicsTexture(texture.get(), 0, 2, -1, 3, 3, 12, white.data()), 0);
  EXPECT_EQ(XTextureEx_UpdateGraphicsTexture(texture.get(), 0, 10, 10, 3, 3, 12, white.data()), 0);
  EXPECT_EQ(XTextureEx_UpdateGraphicsTexture(texture.get(), 1, 0, 0, 3, 3, 12, white.data()), -1);
  EXPECT_EQ(XTextureEx_UpdateGraphicsTexture(nullptr, 0, 0, 0, 3, 3, 12, white.data()), -1);
  EXPECT_EQ(XTextureEx_UpdateGraphicsTexture(texture.get(), 0, 0, 0, 3, 3, 8, white.data()), -1);
  const GLuint* slots = nullptr;
  Internal(texture.get()).GetTextures(&slots);
  const auto image = ReadBack(Handle(slots[0]));
  ExpectPixel(image, 2, 0, {255, 255, 255}, 255, 4);
  ExpectPixel(image, 3, 1, {255, 255, 255}, 255, 4);
  ExpectPixel(image, 1, 0, {0, 0, 0}, 0, 4);
  ExpectPixel(image, 2, 2, {0, 0, 0}, 0, 4);
}

TEST_F(RendererGpuTest, ReportsFromTheInterface) {
  EXPECT_STREQ(XRendererEx_Version(), "1.3.0");
  EXPECT_EQ(XRendererEx_GraphicsAPI(), 3);
  EXPECT_EQ(XRendererEx_Present(nullptr, 1), -1);
  Mesh mesh{};
  EXPECT_EQ(XRendererEx_RegisterMesh(nullptr, &mesh), -1);
  EXPECT_NE(XRendererEx_GetMetalDevice(), nullptr);
  EXPECT_EQ(XRendererEx_SetMetalDevice(XRendererEx_GetMetalDevice()), -1);
  EXPECT_EQ(XRendererEx_SetMetalDevice(nullptr), -1);
  EXPECT_EQ(XTextureEx_Update(nullptr, 1, 1, 0, nullptr, nullptr, nullptr), -1);
  EXPECT_EQ(XTextureEx_Create(nullptr), nullptr);
  EXPECT_EQ(XRendererEx_GetCommandBuffer(renderer_.get()), nullptr);  // no frame open

  int32_t w = 0, h = 0, stride = 0;
  ASSERT_NE(XRendererEx_MapBitmapData(renderer_.get(), XRendererEx_GetRenderTarget(renderer_.get()), &w, &h, &stride, nullptr), nullptr);
  EXPECT_EQ(w, kWidth);
  EXPECT_EQ(h, kHeight);
  EXPECT_EQ(stride, kWidth * 4);

  XRendererEx_Resize(renderer_.get(), 1920, 1080);
  float sw = 0, sh = 0;
  XRendererEx_GetSceneViewportSize(renderer_.get(), &sw, &sh);
  EXPECT_NEAR(sw, 17.78, 0.01);
  EXPECT_FLOAT_EQ(sh, 10);

  MetalRenderer& renderer = Internal(renderer_.get());
  XRendererEx_SetSplitMode(renderer_.get(), 5);
  EXPECT_EQ(renderer.GetSplitMode(), 0);
  XRendererEx_SetRotation(renderer_.get(), 0, 0, 0, 45);
  float ax = 0, ay = 0, az = 0, angle = 1;
  renderer.GetRotation(&ax, &ay, &az, &angle);
  EXPECT_EQ(ay, 1);
  EXPECT_EQ(angle, 0);
  XRendererEx_SetCameraRotation(renderer_.get(), 100, 10);
  float pitch = 0, yaw = 0;
  XRendererEx_GetCameraRotation(renderer_.get(), &pitch, &yaw);
  EXPECT_EQ(pitch, 85);
  EXPECT_EQ(yaw, 10);
}

TEST_F(RendererGpuTest, UnsupportedAndHardwareFormatsDrawNothing) {
  TexturePtr texture(XTextureEx_Create(renderer_.get()));
  void* planes[4] = {};
  const int32_t strides[4] = {};
  EXPECT_EQ(XTextureEx_Update(texture.get(), 8, 8, RENDER_PIXEL_FORMAT_HW_VIDEOTOOLBOX, strides, planes, nullptr), 0);
  EXPECT_EQ(XTextureEx_Update(texture.get(), 8, 8, 9999, strides, planes, nullptr), 0);
  const GLuint* slots = nullptr;
  EXPECT_EQ(Internal(texture.get()).GetTextures(&slots), 0);
  XRendererEx_Clear(renderer_.get(), 0, 0, 1, 1);
  XRendererEx_Draw(renderer_.get(), texture.get());
  XRendererEx_Present(renderer_.get(), 0);
  ExpectPixel(ReadBack(), 10, 10, {0, 0, 255});
}

TEST_F(RendererGpuTest, RefusesWhatItCannotDrawOrRead) {
  TexturePtr texture(XTextureEx_Create(renderer_.get()));
  ASSERT_EQ(XTextureEx_UpdateColor(texture.get(), 1, 1, 1, 1), 0);

  // A model index that names no model: the frame is still cleared and presented.
  XRendererEx_SetModel(renderer_.get(), 99);
  XRendererEx_Clear(renderer_.get(), 0, 0, 1, 1);
  XRendererEx_Draw(renderer_.get(), texture.get());
  EXPECT_EQ(XRendererEx_Present(renderer_.get(), 0), 0);
  ExpectPixel(ReadBack(), 10, 10, {0, 0, 255});

  // A texture larger than the read-back buffer is not read.
  std::vector<uint8_t> big(kWidth * 2 * kHeight * 4, 0);
  const int32_t strides[] = {kWidth * 2 * 4};
  void* planes[] = {big.data()};
  ASSERT_EQ(XTextureEx_Update(texture.get(), kWidth * 2, kHeight, RENDER_PIXEL_FORMAT_RGBA32, strides, planes, nullptr), 0);
  const GLuint* slots = nullptr;
  Internal(texture.get()).GetTextures(&slots);
  EXPECT_EQ(XRendererEx_MapBitmapData(renderer_.get(), Handle(slots[0]), nullptr, nullptr, nullptr, nullptr), nullptr);

  // Rows shorter than the picture are refused rather than read past their end.
  const int32_t shortStrides[] = {kWidth};
  EXPECT_EQ(XTextureEx_Update(texture.get(), kWidth * 2, kHeight, RENDER_PIXEL_FORMAT_RGBA32, shortStrides, planes, nullptr), -1);
  EXPECT_EQ(XTextureEx_Update(texture.get(), kWidth * 2, kHeight, RENDER_PIXEL_FORMAT_RGB24, shortStrides, planes, nullptr), -1);

  // An update after the planes were released rebuilds them even at the same size.
  Internal(texture.get()).Clear();
  EXPECT_EQ(Internal(texture.get()).GetTextures(&slots), 0);
  ASSERT_EQ(XTextureEx_Update(texture.get(), kWidth * 2, kHeight, RENDER_PIXEL_FORMAT_RGBA32, strides, planes, nullptr), 0);
  EXPECT_EQ(Internal(texture.get()).GetTextures(&slots), 1);

  // A renderer that was never sized draws and presents nothing, and reads nothing back.
  RendererPtr unsized(XRendererEx_Create(nullptr));
  ASSERT_NE(unsized, nullptr);
  TexturePtr other(XTextureEx_Create(unsized.get()));
  ASSERT_EQ(XTextureEx_UpdateColor(other.get(), 1, 1, 1, 1), 0);
  XRendererEx_Draw(unsized.get(), other.get());
  EXPECT_EQ(XRendererEx_Present(unsized.get(), 0), 0);
  EXPECT_EQ(XRendererEx_GetRenderTarget(unsized.get()), nullptr);
  Internal(other.get()).GetTextures(&slots);
  EXPECT_EQ(XRendererEx_MapBitmapData(unsized.get(), Handle(slots[0]), nullptr, nullptr, nullptr, nullptr), nullptr);
}

TEST_F(RendererGpuTest, ARendererCanBeHandedToAnotherThread) {
  TexturePtr texture(XTextureEx_Create(renderer_.get()));
  ASSERT_EQ(XTextureEx_UpdateColor(texture.get(), 0, 1, 0, 1), 0);
  // Created and fed here, drawn on a render thread, read back here again.
  std::thread renderThread([&] { DrawFullFrame(texture.get()); });
  renderThread.join();
  ExpectPixel(ReadBack(), 10, 10, {0, 255, 0});
}

TEST_F(RendererGpuTest, RegisteredMeshesDrawWithTheRendererCulling) {
  // Two triangles of the same size; only the first is listed the way the renderer shows
  // (the reader turns every triangle round, and the renderer culls what then faces it).
  zeph::testing::TemporaryFolder folder;
  const auto path = folder.path() / "two.obj";
  std::ofstream(path) << "v -9 -4 0\nv -5 4 0\nv -1 -4 0\n"
                         "v 1 -4 0\nv 5 4 0\nv 9 -4 0\n"
                         "vt 0 0\nvn 0 0 -1\n"
                         "f 1/1/1 2/1/1 3/1/1\n"
                         "f 6/1/1 5/1/1 4/1/1\n";
  Mesh* mesh = XMesh_LoadFromObj(path.c_str());
  ASSERT_NE(mesh, nullptr);
  EXPECT_EQ(XRendererEx_RegisterMesh(renderer_.get(), mesh), 2);
  EXPECT_EQ(XRendererEx_RegisterMesh(renderer_.get(), mesh), 3);
  XMesh_Free(mesh);

  TexturePtr texture(XTextureEx_Create(renderer_.get()));
  ASSERT_EQ(XTextureEx_UpdateColor(texture.get(), 1, 1, 0, 1), 0);
  XRendererEx_SetModel(renderer_.get(), 2);
  XRendererEx_Clear(renderer_.get(), 0, 0, 0, 1);
  XRendererEx_Draw(renderer_.get(), texture.get());
  XRendererEx_Present(renderer_.get(), 0);
  const auto image = ReadBack();
  // The scene is 20 x 10 units over 64 x 32 pixels: x = -5 is column 16, x = 5 column 48.
  ExpectPixel(image, 16, 20, {255, 255, 0});
  ExpectPixel(image, 48, 20, {0, 0, 0});
}

TEST_F(RendererGpuTest, SphereIsSeenFromInsideInPerspective) {
  // An equirectangular picture: northern half red, southern half blue.
  std::vector<uint8_t> pixels(kWidth * 3 * kHeight, 0);
  for (int y = 0; y < kHeight; ++y) {
    for (int x = 0; x < kWidth; ++x) pixels[(y * kWidth + x) * 3 + (y < kHeight / 2 ? 0 : 2)] = 255;
  }
  TexturePtr texture(XTextureEx_Create(renderer_.get()));
  const int32_t strides[] = {kWidth * 3};
  void* planes[] = {pixels.data()};
  ASSERT_EQ(XTextureEx_Update(texture.get(), kWidth, kHeight, RENDER_PIXEL_FORMAT_RGB24, strides, planes, nullptr), 0);
  XRendererEx_SetModel(renderer_.get(), 1);
  XRendererEx_SetProjectionMode(renderer_.get(), 1);
  XRendererEx_SetCameraPosition(renderer_.get(), 0, 0, 0);
  XRendererEx_Clear(renderer_.get(), 0, 0, 0, 1);
  XRendererEx_Draw(renderer_.get(), texture.get());
  XRendererEx_Present(renderer_.get(), 0);
  const auto image = ReadBack();
  ExpectPixel(image, kWidth / 2, 4, {255, 0, 0});
  ExpectPixel(image, kWidth / 2, kHeight - 4, {0, 0, 255});
}

TEST_F(RendererGpuTest, TextCoverageDrawsAsAlphaMask) {
  if (XText_RegisterFont("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf") != 0) {
    GTEST_SKIP() << "fonts-dejavu-core is not installed";
  }
  XText* text = XText_Create();
  XMemoryTexture* bitmap = XText_Load(text, "\xE2\x96\x88", kHeight, 0);  // a full block
  ASSERT_NE(bitmap, nullptr);
  ASSERT_GT(bitmap->width, 0);
  TexturePtr texture(XTextureEx_Create(renderer_.get()));
  const int32_t strides[] = {bitmap->stride};
  void* planes[] = {bitmap->pixels};
  ASSERT_EQ(XTextureEx_Update(texture.get(), bitmap->width, bitmap->height, RENDER_PIXEL_FORMAT_ALPHA8, strides, planes, nullptr), 0);
  XRendererEx_SetMixColor(renderer_.get(), 0, 1, 0, 1);
  DrawFullFrame(texture.get());
  const auto image = ReadBack();
  ExpectPixel(image, kWidth / 2, kHeight / 2, {0, 255, 0});
  XText_Destroy(text);
}

}  // namespace
}  // namespace vidora::render
