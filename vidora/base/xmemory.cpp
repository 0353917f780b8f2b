#include "base/xmemory.h"

#include <cstdlib>
#include <cstring>

void* xmalloc(size_t size) {
  return std::malloc(size);
}

void xfree(void* pointer) {
  std::free(pointer);
}

void* xmemset(void* buffer, int value, size_t length) {
  return std::memset(buffer, value, length);
}

void* xmemcpy(void* destination, const void* source, size_t length) {
  return std::memcpy(destination, source, length);
}

void* xmemmove(void* destination, const void* source, size_t length) {
  return std::memmove(destination, source, length);
}
