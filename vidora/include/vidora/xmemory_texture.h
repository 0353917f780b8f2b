#ifndef VIDORA_XMEMORY_TEXTURE_H
#define VIDORA_XMEMORY_TEXTURE_H

// CPU images of libVidora_2: memory textures (load, copy or blend blocks, encode to
// PNG/JPEG/BMP in memory) and one-line text rendered into an 8-bit coverage bitmap.

#include <stdint.h>

#include "vidora/vidora_export.h"

typedef struct XMemoryTexture {
  int32_t width;
  int32_t height;
  int32_t bytesPerPixel;  // 4 for loaded images, 1 for text bitmaps
  int32_t stride;         // width * bytesPerPixel
  uint8_t* pixels;        // owned, row after row
  uint8_t* encoded;       // the last encoding result, owned; null when none
} XMemoryTexture;

VIDORA_ASSERT_FIELD(XMemoryTexture, width, 0);
VIDORA_ASSERT_FIELD(XMemoryTexture, height, 4);
VIDORA_ASSERT_FIELD(XMemoryTexture, bytesPerPixel, 8);
VIDORA_ASSERT_FIELD(XMemoryTexture, stride, 12);
#ifdef VIDORA_LP64
VIDORA_ASSERT_FIELD(XMemoryTexture, pixels, 16);
VIDORA_ASSERT_FIELD(XMemoryTexture, encoded, 24);
VIDORA_STATIC_ASSERT(sizeof(XMemoryTexture) == 32, "XMemoryTexture size");
#endif

typedef struct XText XText;

enum XMemoryTextureEncoding {
  XMEMORY_TEXTURE_ENCODING_JPEG = 1,
  XMEMORY_TEXTURE_ENCODING_PNG = 2
  // any other value: BMP
};

VIDORA_EXPORT XMemoryTexture* XMemoryTexture_Load(const char* path);
VIDORA_EXPORT XMemoryTexture* XMemoryTexture_Create(int32_t width, int32_t height,
                                                    int32_t bytesPerPixel);
VIDORA_EXPORT void XMemoryTexture_Destory(XMemoryTexture* texture);
VIDORA_EXPORT void XMemoryTexture_Update(XMemoryTexture* texture, int32_t x, int32_t y, int32_t w,
                                         int32_t h, int32_t sourceStride, const uint8_t* source,
                                         int32_t blend);
VIDORA_EXPORT void XMemoryTexture_Clear(XMemoryTexture* texture);
VIDORA_EXPORT int32_t XMemoryTexture_Encoding(XMemoryTexture* texture, int32_t type);
VIDORA_EXPORT void XMemoryTexture_FreeEncodingData(XMemoryTexture* texture);

VIDORA_EXPORT int32_t XText_RegisterFont(const char* path);
VIDORA_EXPORT XText* XText_Create(void);
VIDORA_EXPORT void XText_Destroy(XText* text);
VIDORA_EXPORT XMemoryTexture* XText_Load(XText* text, const char* utf8, int32_t pixelHeight,
                                         int32_t spacing);

#endif  // VIDORA_XMEMORY_TEXTURE_H
