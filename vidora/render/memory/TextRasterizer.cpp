#include "render/memory/TextRasterizer.h"

#include <stb/stb_truetype.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "base/XByteArray.h"
#include "base/XFile.h"
#include "base/XWString.h"
#include "base/export_guard.h"

namespace vidora::render {
namespace {

// The smallest font file stb can look into: the offset table of a TrueType file.
constexpr int64_t kMinimumFontBytes = 12;

struct FontState {
  XByteArray fontinfoBuffer;
  stbtt_fontinfo font{};
  bool usable = false;
};

FontState& Font() {
  static FontState state;
  return state;
}

struct Glyph {
  unsigned char* bitmap = nullptr;
  int width = 0;
  int height = 0;
  int xoff = 0;
  int yoff = 0;
  int advance = 0;
};

}  // namespace

int TextRasterizer::RegisterFont(const char* path) {
  FontState& state = Font();
  state.usable = false;
  state.fontinfoBuffer = path != nullptr ? XFile::ReadAllBytes(path) : XByteArray();
  if (state.fontinfoBuffer.Count() < kMinimumFontBytes) return -1;
  const unsigned char* data = state.fontinfoBuffer.Data();
  const int offset = stbtt_GetFontOffsetForIndex(data, 0);
  if (offset < 0 || offset >= state.fontinfoBuffer.Count()) return -1;
  if (stbtt_InitFont(&state.font, data, offset) == 0) return -2;
  state.usable = true;
  return 0;
}

XMemoryTexture* TextRasterizer::Render(const char* utf8, int pixelHeight, int spacing) {
  FontState& state = Font();
  if (!state.usable || utf8 == nullptr || pixelHeight < 0) return nullptr;
  const XWString text(utf8);

  int ascent = 0;
  int descent = 0;
  int lineGap = 0;
  stbtt_GetFontVMetrics(&state.font, &ascent, &descent, &lineGap);
  if (ascent - descent == 0) return nullptr;
  const float scale = static_cast<float>(pixelHeight) / static_cast<float>(ascent - descent);

  std::vector<Glyph> glyphs;
  glyphs.reserve(text.Size());
  long long width = 0;
  for (int i = 0; i < text.Size(); ++i) {
    Glyph glyph;
    const int index = stbtt_FindGlyphIndex(&state.font, static_cast<int>(text[i]));
    glyph.bitmap = stbtt_GetGlyphBitmapSubpixel(&state.font, scale, scale, 0, 0, index,
                                                &glyph.width, &glyph.height, &glyph.xoff,
                                                &glyph.yoff);
    int advanceWidth = 0;
    int leftSideBearing = 0;
    stbtt_GetGlyphHMetrics(&state.font, index, &advanceWidth, &leftSideBearing);
    glyph.advance = static_cast<int>(scale * static_cast<float>(advanceWidth));
    width += glyph.advance + spacing;
    glyphs.push_back(glyph);
  }
  const int bitmapWidth = static_cast<int>(std::clamp<long long>(width, 0, INT32_MAX / 4));
  const size_t bytes = static_cast<size_t>(bitmapWidth) * pixelHeight;

  auto* bitmap = new XMemoryTexture{bitmapWidth, pixelHeight, 1, bitmapWidth, nullptr, nullptr};
  if (bytes > 0) bitmap->pixels = static_cast<uint8_t*>(std::calloc(bytes, 1));

  const int baseline = static_cast<int>(scale * static_cast<float>(ascent));
  int pen = 0;
  for (Glyph& glyph : glyphs) {
    const int left = pen + glyph.xoff;
    const int top = baseline + glyph.yoff;
    if (bitmap->pixels != nullptr && glyph.bitmap != nullptr) {
      // Glyph rows replace what is there, clipped to the bitmap.
      const int firstColumn = std::max(0, -left);
      const int lastColumn = std::min(glyph.width, bitmapWidth - left);
      for (int row = std::max(0, -top); row < glyph.height && top + row < pixelHeight; ++row) {
        if (lastColumn <= firstColumn) break;
        std::memcpy(bitmap->pixels + static_cast<size_t>(top + row) * bitmapWidth + left +
                        firstColumn,
                    glyph.bitmap + static_cast<size_t>(row) * glyph.width + firstColumn,
                    static_cast<size_t>(lastColumn - firstColumn));
      }
    }
    pen += spacing + glyph.advance;
    stbtt_FreeBitmap(glyph.bitmap, nullptr);
  }
  return bitmap;
}

}  // namespace vidora::render

struct XText {
  XMemoryTexture* bitmap = nullptr;
};

VIDORA_EXPORT int32_t XText_RegisterFont(const char* path) {
  return vidora::base::GuardExport<int32_t>(-1, [&]() -> int32_t {
    return vidora::render::TextRasterizer::RegisterFont(path);
  });
}

VIDORA_EXPORT XText* XText_Create(void) {
  return vidora::base::NewOrNull<XText>();
}

VIDORA_EXPORT void XText_Destroy(XText* text) {
  vidora::base::GuardExport([&] {
    if (text == nullptr) return;
    XMemoryTexture_Destory(text->bitmap);
    delete text;
  });
}

VIDORA_EXPORT XMemoryTexture* XText_Load(XText* text, const char* utf8, int32_t pixelHeight,
                                         int32_t spacing) {
  return vidora::base::GuardExport<XMemoryTexture*>(nullptr, [&]() -> XMemoryTexture* {
    if (text == nullptr) return nullptr;
    XMemoryTexture_Destory(text->bitmap);
    text->bitmap = vidora::render::TextRasterizer::Render(utf8, pixelHeight, spacing);
    return text->bitmap;
  });
}
