#ifndef VIDORA_RENDER_MEMORY_MEMORYWRITER_H
#define VIDORA_RENDER_MEMORY_MEMORYWRITER_H

#include <cstddef>
#include <cstdint>

namespace vidora::render {

// Where the image encoders write: a buffer from the system allocator that grows as bytes
// arrive. The caller releases data with std::free.
struct MemoryWriterContext {
  uint8_t* data = nullptr;
  size_t size = 0;
  size_t capacity = 0;
  bool failed = false;  // an allocation failed; data holds what came before
};

// stb writer callback: appends length bytes, growing the capacity to size + length + 1024.
void write_to_memory(void* context, void* bytes, int length);

// Encoders into a new buffer (release with std::free); null on failure.
uint8_t* stbi_write_jpg_to_mem(const uint8_t* pixels, int width, int height, int components,
                               int quality, int* length);
uint8_t* stbi_write_bmp_to_mem(const uint8_t* pixels, int width, int height, int components,
                               int* length);
uint8_t* WritePngToMemory(const uint8_t* pixels, int width, int height, int components,
                          int* length);

}  // namespace vidora::render

#endif  // VIDORA_RENDER_MEMORY_MEMORYWRITER_H
