#include <gtest/gtest.h>

#include <stb/stb_image.h>

#include <cstdlib>
#include <cstring>
#include <memory>
#include <numeric>
#include <string>
#include <vector>

#include "render/memory/MemoryWriter.h"
#include "render/memory/PixelBlend.h"
#include "testsupport/child_process.h"
#include "testsupport/loopback_services.h"
#include "vidora/xmemory_texture.h"

namespace vidora::render {
namespace {

struct TextureDeleter {
  void operator()(XMemoryTexture* texture) const { XMemoryTexture_Destory(texture); }
};
using TexturePtr = std::unique_ptr<XMemoryTexture, TextureDeleter>;

TEST(MemoryTexture, BlockUpdateIsClippedToTheRecord) {
  TexturePtr texture(XMemoryTexture_Create(5, 5, 1));
  ASSERT_NE(texture, nullptr);
  EXPECT_EQ(texture->stride, 5);
  XMemoryTexture_Clear(texture.get());
  std::vector<uint8_t> block(10 * 10);
  for (int row = 0; row < 10; ++row) {
    for (int column = 0; column < 10; ++column) block[row * 10 + column] = static_cast<uint8_t>(row * 16 + column);
  }
  // (-2, -3): source rows 3-7, columns 2-6 land in rows 0-4, columns 0-4.
  XMemoryTexture_Update(texture.get(), -2, -3, 10, 10, 10, block.data(), 0);
  for (int row = 0; row < 5; ++row) {
    for (int column = 0; column < 5; ++column) {
      EXPECT_EQ(texture->pixels[row * 5 + column], (row + 3) * 16 + column + 2);
    }
  }
  // Wholly outside: nothing changes.
  XMemoryTexture_Update(texture.get(), 5, 0, 3, 3, 3, block.data(), 0);
  XMemoryTexture_Update(texture.get(), 0, -10, 3, 3, 3, block.data(), 0);
  EXPECT_EQ(texture->pixels[0], 3 * 16 + 2);
}

TEST(MemoryTexture, AlphaBlendCases) {
  struct Case {
    Pixel destination, source, expected;
  } cases[] = {
      {{{9, 9, 9}, 0}, {{50, 60, 70}, 0}, {{0, 0, 0}, 0}},           // nothing over nothing
      {{{9, 9, 9}, 200}, {{50, 60, 70}, 255}, {{50, 60, 70}, 255}},  // opaque source
      {{{200, 100, 0}, 255}, {{0, 0, 0}, 0}, {{200, 100, 0}, 255}},  // clear source
      {{{0, 0, 0}, 255}, {{255, 255, 255}, 102}, {{102, 102, 102}, 255}},
  };
  for (const Case& c : cases) {
    Pixel d = c.destination;
    AlphaBlend(d, c.source);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(d.c[i], c.expected.c[i]);
    EXPECT_EQ(d.alpha, c.expected.alpha);
  }
}

TEST(MemoryTexture, BlendedUpdateNeedsFourBytePixels) {
  TexturePtr rgba(XMemoryTexture_Create(2, 1, 4));
  const uint8_t background[] = {0, 0, 0, 255, 10, 20, 30, 255};
  XMemoryTexture_Update(rgba.get(), 0, 0, 2, 1, 8, background, 0);
  const uint8_t overlay[] = {255, 255, 255, 102, 1, 2, 3, 0};
  XMemoryTexture_Update(rgba.get(), 0, 0, 2, 1, 8, overlay, 1);
  EXPECT_EQ(rgba->pixels[0], 102);
  EXPECT_EQ(rgba->pixels[3], 255);
  EXPECT_EQ(rgba->pixels[4], 10);  // clear source pixel leaves the destination

  TexturePtr gray(XMemoryTexture_Create(4, 1, 1));
  XMemoryTexture_Clear(gray.get());
  XMemoryTexture_Update(gray.get(), 0, 0, 4, 1, 4, overlay, 1);
  EXPECT_EQ(gray->pixels[0], 0);  // refused: blending reads four-byte pixels
  XMemoryTexture_Update(gray.get(), 0, 0, 4, 1, 4, overlay, 0);
  EXPECT_EQ(gray->pixels[0], 255);
}

TEST(MemoryTexture, SizesAreCheckedAndEmptyRecordsAreHarmless) {
  EXPECT_EQ(XMemoryTexture_Create(-1, 4, 4), nullptr);
  EXPECT_EQ(XMemoryTexture_Create(4, 4, 0), nullptr);
  EXPECT_EQ(XMemoryTexture_Create(1 << 30, 1 << 30, 4), nullptr);
  TexturePtr empty(XMemoryTexture_Create(0, 0, 4));
  ASSERT_NE(empty, nullptr);
  const uint8_t pixel[4] = {1, 2, 3, 4};
  XMemoryTexture_Update(empty.get(), 0, 0, 1, 1, 4, pixel, 1);
  XMemoryTexture_Clear(empty.get());
  EXPECT_EQ(XMemoryTexture_Encoding(empty.get(), 2), 0);
  EXPECT_EQ(empty->encoded, nullptr);
  XMemoryTexture_Destory(nullptr);
  EXPECT_EQ(XMemoryTexture_Encoding(nullptr, 2), 0);
}

TEST(MemoryTexture, EncodingsDecodeBackToThePixels) {
  TexturePtr texture(XMemoryTexture_Create(8, 4, 4));
  for (int i = 0; i < 8 * 4; ++i) {
    const uint8_t pixel[4] = {static_cast<uint8_t>(i * 8), 200, 40, static_cast<uint8_t>(255 - i)};
    std::memcpy(texture->pixels + i * 4, pixel, 4);
  }
  for (int type : {2, 0}) {  // PNG and BMP keep every byte, alpha included
    SCOPED_TRACE(type);
    const int length = XMemoryTexture_Encoding(texture.get(), type);
    ASSERT_GT(length, 0);
    int w = 0, h = 0, n = 0;
    stbi_uc* decoded = stbi_load_from_memory(texture->encoded, length, &w, &h, &n, 4);
    ASSERT_NE(decoded, nullptr);
    EXPECT_EQ(w, 8);
    EXPECT_EQ(h, 4);
    EXPECT_EQ(std::memcmp(decoded, texture->pixels, 8 * 4 * 4), 0);
    stbi_image_free(decoded);
  }
  const int jpegLength = XMemoryTexture_Encoding(texture.get(), 1);
  ASSERT_GT(jpegLength, 2);
  EXPECT_EQ(texture->encoded[0], 0xFF);
  EXPECT_EQ(texture->encoded[1], 0xD8);
  XMemoryTexture_FreeEncodingData(texture.get());
  EXPECT_EQ(texture->encoded, nullptr);
}

TEST(MemoryTexture, NarrowRecordsEncodeWithTheirOwnPixelWidth) {
  TexturePtr gray(XMemoryTexture_Create(3, 2, 1));
  std::iota(gray->pixels, gray->pixels + 6, 100);
  const int length = XMemoryTexture_Encoding(gray.get(), 2);
  ASSERT_GT(length, 0);
  int w = 0, h = 0, n = 0;
  stbi_uc* decoded = stbi_load_from_memory(gray->encoded, length, &w, &h, &n, 1);
  ASSERT_NE(decoded, nullptr);
  EXPECT_EQ(n, 1);
  EXPECT_EQ(decoded[5], 105);
  stbi_image_free(decoded);
  TexturePtr wide(XMemoryTexture_Create(2, 2, 8));
  EXPECT_EQ(XMemoryTexture_Encoding(wide.get(), 2), 0);
}

TEST(MemoryTexture, MemoryWriterGrowsWithSlack) {
  MemoryWriterContext context;
  uint8_t bytes[10] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10};
  write_to_memory(&context, bytes, 10);
  EXPECT_EQ(context.size, 10u);
  EXPECT_EQ(context.capacity, 1034u);
  write_to_memory(&context, bytes, 10);
  EXPECT_EQ(context.capacity, 1034u);
  EXPECT_EQ(context.data[19], 10);
  std::free(context.data);
}

TEST(MemoryTexture, RectangleIntersection) {
  int x = 0, y = 0, w = 0, h = 0;
  EXPECT_TRUE(GetIntersection(0, 0, 10, 10, 5, -5, 10, 10, &x, &y, &w, &h));
  EXPECT_EQ(x, 5);
  EXPECT_EQ(y, 0);
  EXPECT_EQ(w, 5);
  EXPECT_EQ(h, 5);
  EXPECT_FALSE(GetIntersection(0, 0, 10, 10, 10, 0, 5, 5, &x, &y, &w, &h));
}

TEST(MemoryTexture, LoadsAnImageFileAsRgba) {
  zeph::testing::TemporaryFolder folder;
  const std::string path = (folder.path() / "red.png").string();
  // A 6x4 opaque red picture, made by ffmpeg.
  ASSERT_EQ(zeph::testing::runProgram({"ffmpeg", "-loglevel", "error", "-f", "lavfi", "-i",
                                       "color=c=red:s=6x4", "-frames:v", "1", "-pix_fmt", "rgb24",
                                       path}),
            0);
  TexturePtr texture(XMemoryTexture_Load(path.c_str()));
  ASSERT_NE(texture, nullptr);
  EXPECT_EQ(texture->width, 6);
  EXPECT_EQ(texture->height, 4);
  EXPECT_EQ(texture->bytesPerPixel, 4);
  EXPECT_EQ(texture->stride, 24);
  // ffmpeg makes the colour through YUV, so red comes back within a few steps.
  EXPECT_NEAR(texture->pixels[0], 255, 3);
  EXPECT_NEAR(texture->pixels[1], 0, 3);
  EXPECT_EQ(texture->pixels[3], 255);
  EXPECT_EQ(XMemoryTexture_Load((folder.path() / "missing.png").c_str()), nullptr);
}

}  // namespace
}  // namespace vidora::render
