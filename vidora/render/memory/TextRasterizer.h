#ifndef VIDORA_RENDER_MEMORY_TEXTRASTERIZER_H
#define VIDORA_RENDER_MEMORY_TEXTRASTERIZER_H

#include <cstdint>

#include "vidora/xmemory_texture.h"

namespace vidora::render {

// The one registered TrueType font of the process and one-line text rendered with it into an
// 8-bit coverage bitmap. Unguarded: register fonts and render text from one thread.
class TextRasterizer {
 public:
  // 0, -1 when the file holds no usable font offset, -2 when the font cannot be initialised.
  static int RegisterFont(const char* path);
  // A new bitmap of width sum(advance + spacing) and height pixelHeight (owned by the caller,
  // released with XMemoryTexture_Destory); null without a usable font.
  static XMemoryTexture* Render(const char* utf8, int pixelHeight, int spacing);
};

}  // namespace vidora::render

#endif  // VIDORA_RENDER_MEMORY_TEXTRASTERIZER_H
