// The flat interface of memory textures: CPU images in RGBA (or any byte count per pixel)
// that take pixel blocks by copy or alpha blending and encode to PNG, JPEG or BMP in memory.
#include <stb/stb_image.h>

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <cstring>

#include "base/export_guard.h"
#include "render/memory/MemoryWriter.h"
#include "render/memory/PixelBlend.h"
#include "vidora/xmemory_texture.h"

using vidora::render::Pixel;

namespace {

constexpr int kLoadedBytesPerPixel = 4;
constexpr int kJpegQuality = 90;
constexpr int kMaxEncodedComponents = 4;

// Pixel buffer size, or -1 when the dimensions are negative or too large to address.
long long PixelBytes(int32_t width, int32_t height, int32_t bytesPerPixel) {
  if (width < 0 || height < 0 || bytesPerPixel < 1) return -1;
  const long long stride = static_cast<long long>(width) * bytesPerPixel;
  if (stride > INT_MAX) return -1;
  const long long total = stride * height;
  if (total > INT_MAX) return -1;
  return total;
}

void BlendRow(uint8_t* destination, const uint8_t* source, int pixels) {
  for (int i = 0; i < pixels; ++i) {
    Pixel d;
    Pixel s;
    std::memcpy(&d, destination + i * 4, 4);
    std::memcpy(&s, source + i * 4, 4);
    vidora::render::AlphaBlend(d, s);
    std::memcpy(destination + i * 4, &d, 4);
  }
}

}  // namespace

VIDORA_EXPORT XMemoryTexture* XMemoryTexture_Load(const char* path) {
  return vidora::base::GuardExport<XMemoryTexture*>(nullptr, [&]() -> XMemoryTexture* {
    if (path == nullptr) return nullptr;
    int width = 0;
    int height = 0;
    int components = 0;
    stbi_uc* pixels = stbi_load(path, &width, &height, &components, kLoadedBytesPerPixel);
    if (pixels == nullptr) return nullptr;
    return new XMemoryTexture{width, height, kLoadedBytesPerPixel, width * kLoadedBytesPerPixel,
                              pixels, nullptr};
  });
}

VIDORA_EXPORT XMemoryTexture* XMemoryTexture_Create(int32_t width, int32_t height,
                                                    int32_t bytesPerPixel) {
  return vidora::base::GuardExport<XMemoryTexture*>(nullptr, [&]() -> XMemoryTexture* {
    const long long bytes = PixelBytes(width, height, bytesPerPixel);
    if (bytes < 0) return nullptr;
    uint8_t* pixels = nullptr;
    if (bytes > 0) {
      pixels = static_cast<uint8_t*>(std::malloc(static_cast<size_t>(bytes)));
      if (pixels == nullptr) return nullptr;
    }
    return new XMemoryTexture{width, height, bytesPerPixel, width * bytesPerPixel, pixels, nullptr};
  });
}

VIDORA_EXPORT void XMemoryTexture_Destory(XMemoryTexture* texture) {
  vidora::base::GuardExport([&] {
    if (texture == nullptr) return;
    std::free(texture->pixels);
    std::free(texture->encoded);
    delete texture;
  });
}

VIDORA_EXPORT void XMemoryTexture_Update(XMemoryTexture* texture, int32_t x, int32_t y, int32_t w,
                                         int32_t h, int32_t sourceStride, const uint8_t* source,
                                         int32_t blend) {
  vidora::base::GuardExport([&] {
    if (texture == nullptr || source == nullptr || texture->pixels == nullptr) return;
    const int b = texture->bytesPerPixel;
    // Blending reads and writes four-byte pixels; narrower records cannot take it.
    if (blend != 0 && b != 4) return;
    const int left = std::max(x, 0);
    const int top = std::max(y, 0);
    const long long right = std::min<long long>(texture->width, static_cast<long long>(x) + w);
    const long long bottom = std::min<long long>(texture->height, static_cast<long long>(y) + h);
    const int visibleWidth = static_cast<int>(right - left);
    const int visibleHeight = static_cast<int>(bottom - top);
    if (visibleWidth < 1 || visibleHeight < 1) return;

    const long long firstRow = std::max(-static_cast<long long>(y), 0LL);
    const long long firstByte = std::max(-static_cast<long long>(x), 0LL) * b;
    const size_t destinationStride = static_cast<size_t>(texture->width) * b;
    for (int row = 0; row < visibleHeight; ++row) {
      const uint8_t* from = source + (firstRow + row) * sourceStride + firstByte;
      uint8_t* to = texture->pixels + (static_cast<size_t>(top) + row) * destinationStride +
                    static_cast<size_t>(left) * b;
      if (blend == 0) {
        std::memcpy(to, from, static_cast<size_t>(visibleWidth) * b);
      } else {
        BlendRow(to, from, visibleWidth);
      }
    }
  });
}

VIDORA_EXPORT void XMemoryTexture_Clear(XMemoryTexture* texture) {
  vidora::base::GuardExport([&] {
    if (texture == nullptr || texture->pixels == nullptr) return;
    const long long bytes = PixelBytes(texture->width, texture->height, texture->bytesPerPixel);
    if (bytes > 0) std::memset(texture->pixels, 0, static_cast<size_t>(bytes));
  });
}

VIDORA_EXPORT void XMemoryTexture_FreeEncodingData(XMemoryTexture* texture) {
  vidora::base::GuardExport([&] {
    if (texture == nullptr) return;
    std::free(texture->encoded);
    texture->encoded = nullptr;
  });
}

VIDORA_EXPORT int32_t XMemoryTexture_Encoding(XMemoryTexture* texture, int32_t type) {
  return vidora::base::GuardExport<int32_t>(0, [&]() -> int32_t {
    if (texture == nullptr) return 0;
    XMemoryTexture_FreeEncodingData(texture);
    // The encoders take the record's own pixel width (1 to 4 bytes); empty pictures encode to
    // nothing.
    const int components = texture->bytesPerPixel;
    if (texture->pixels == nullptr || texture->width < 1 || texture->height < 1 ||
        components < 1 || components > kMaxEncodedComponents) {
      return 0;
    }
    int length = 0;
    uint8_t* encoded = nullptr;
    switch (type) {
      case XMEMORY_TEXTURE_ENCODING_PNG:
        encoded = vidora::render::WritePngToMemory(texture->pixels, texture->width,
                                                   texture->height, components, &length);
        break;
      case XMEMORY_TEXTURE_ENCODING_JPEG:
        encoded = vidora::render::stbi_write_jpg_to_mem(texture->pixels, texture->width,
                                                        texture->height, components, kJpegQuality,
                                                        &length);
        break;
      default:
        encoded = vidora::render::stbi_write_bmp_to_mem(texture->pixels, texture->width,
                                                        texture->height, components, &length);
        break;
    }
    texture->encoded = encoded;
    return encoded != nullptr ? length : 0;
  });
}
