#include <gtest/gtest.h>

#include <stb/stb_truetype.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "testsupport/loopback_services.h"
#include "vidora/xmemory_texture.h"

namespace {

constexpr const char* kFontPath = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

// The advance of each character as the font's metrics give it at this pixel height.
std::vector<int> Advances(const std::u32string& text, int pixelHeight) {
  std::ifstream file(kFontPath, std::ios::binary);
  const std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(file)), {});
  stbtt_fontinfo font;
  EXPECT_NE(stbtt_InitFont(&font, bytes.data(), stbtt_GetFontOffsetForIndex(bytes.data(), 0)), 0);
  const float scale = stbtt_ScaleForPixelHeight(&font, static_cast<float>(pixelHeight));
  std::vector<int> advances;
  for (char32_t c : text) {
    int advance = 0, bearing = 0;
    stbtt_GetCodepointHMetrics(&font, static_cast<int>(c), &advance, &bearing);
    advances.push_back(static_cast<int>(scale * advance));
  }
  return advances;
}

class TextTest : public testing::Test {
 protected:
  void SetUp() override {
    if (!std::filesystem::exists(kFontPath)) GTEST_SKIP() << "fonts-dejavu-core is not installed";
    ASSERT_EQ(XText_RegisterFont(kFontPath), 0);
    text_ = XText_Create();
  }
  void TearDown() override {
    if (text_ != nullptr) XText_Destroy(text_);
  }
  XText* text_ = nullptr;
};

TEST_F(TextTest, WidthsAreTheAdvancesPlusSpacing) {
  struct Case {
    const char* utf8;
    std::u32string characters;
    int pixelHeight;
    int spacing;
  } cases[] = {
      {"AB", U"AB", 32, 2},
      {"Hello, world", U"Hello, world", 20, 0},
      {"\xC3\xA9t\xC3\xA9", U"\u00e9t\u00e9", 24, 1},  // UTF-8 decoded to characters
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.utf8);
    XMemoryTexture* bitmap = XText_Load(text_, c.utf8, c.pixelHeight, c.spacing);
    ASSERT_NE(bitmap, nullptr);
    int expected = 0;
    for (int advance : Advances(c.characters, c.pixelHeight)) expected += advance + c.spacing;
    EXPECT_EQ(bitmap->width, expected);
    EXPECT_EQ(bitmap->height, c.pixelHeight);
    EXPECT_EQ(bitmap->bytesPerPixel, 1);
    EXPECT_EQ(bitmap->stride, bitmap->width);
  }
}

TEST_F(TextTest, GlyphsSitOnTheBaseline) {
  XMemoryTexture* bitmap = XText_Load(text_, "_", 40, 0);
  ASSERT_NE(bitmap, nullptr);
  // The underscore lies below the baseline: its ink is in the lower part of the bitmap.
  int firstInkRow = -1;
  for (int row = 0; row < bitmap->height && firstInkRow < 0; ++row) {
    for (int x = 0; x < bitmap->width; ++x) {
      if (bitmap->pixels[row * bitmap->stride + x] > 128) {
        firstInkRow = row;
        break;
      }
    }
  }
  EXPECT_GT(firstInkRow, bitmap->height * 3 / 4);

  bitmap = XText_Load(text_, "I", 40, 0);
  int ink = 0;
  for (int i = 0; i < bitmap->width * bitmap->height; ++i) ink += bitmap->pixels[i] > 128;
  EXPECT_GT(ink, 40);  // a solid stem
}

TEST_F(TextTest, EmptyTextAndBadFonts) {
  XMemoryTexture* bitmap = XText_Load(text_, "", 18, 2);
  ASSERT_NE(bitmap, nullptr);
  EXPECT_EQ(bitmap->width, 0);
  EXPECT_EQ(bitmap->height, 18);

  zeph::testing::TemporaryFolder folder;
  const auto notAFont = folder.path() / "font.ttf";
  std::ofstream(notAFont) << "this is not a font at all";
  EXPECT_EQ(XText_RegisterFont(notAFont.c_str()), -1);
  EXPECT_EQ(XText_RegisterFont((folder.path() / "missing.ttf").c_str()), -1);
  EXPECT_EQ(XText_Load(text_, "A", 18, 0), nullptr);  // no usable font now
  ASSERT_EQ(XText_RegisterFont(kFontPath), 0);
  EXPECT_NE(XText_Load(text_, "A", 18, 0), nullptr);
}

}  // namespace
