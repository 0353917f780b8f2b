#include "render/memory/MemoryWriter.h"

#include <stb/stb_image_write.h>

#include <cstdlib>
#include <cstring>

// Declared by stb_image_write only inside its implementation section.
extern "C" unsigned char* stbi_write_png_to_mem(const unsigned char* pixels, int stride_bytes,
                                                int x, int y, int n, int* out_len);

namespace vidora::render {
namespace {

constexpr size_t kGrowthSlack = 1024;

uint8_t* Finish(MemoryWriterContext& context, int written, int* length) {
  if (written == 0 || context.failed || context.size > static_cast<size_t>(INT32_MAX)) {
    std::free(context.data);
    *length = 0;
    return nullptr;
  }
  *length = static_cast<int>(context.size);
  return context.data;
}

}  // namespace

void write_to_memory(void* opaque, void* bytes, int length) {
  auto* context = static_cast<MemoryWriterContext*>(opaque);
  if (context->failed || length <= 0) return;
  if (context->size + length > context->capacity) {
    const size_t capacity = context->size + length + kGrowthSlack;
    void* grown = std::realloc(context->data, capacity);
    if (grown == nullptr) {
      context->failed = true;
      return;
    }
    context->data = static_cast<uint8_t*>(grown);
    context->capacity = capacity;
  }
  std::memcpy(context->data + context->size, bytes, length);
  context->size += length;
}

uint8_t* stbi_write_jpg_to_mem(const uint8_t* pixels, int width, int height, int components,
                               int quality, int* length) {
  MemoryWriterContext context;
  const int written = stbi_write_jpg_to_func(write_to_memory, &context, width, height, components,
                                             pixels, quality);
  return Finish(context, written, length);
}

uint8_t* stbi_write_bmp_to_mem(const uint8_t* pixels, int width, int height, int components,
                               int* length) {
  MemoryWriterContext context;
  const int written =
      stbi_write_bmp_to_func(write_to_memory, &context, width, height, components, pixels);
  return Finish(context, written, length);
}

uint8_t* WritePngToMemory(const uint8_t* pixels, int width, int height, int components,
                          int* length) {
  int out = 0;
  unsigned char* png = stbi_write_png_to_mem(pixels, width * components, width, height,
                                             components, &out);
  *length = png != nullptr ? out : 0;
  return png;
}

}  // namespace vidora::render
