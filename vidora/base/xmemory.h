#ifndef VIDORA_BASE_XMEMORY_H
#define VIDORA_BASE_XMEMORY_H

#include <cstddef>

// The library's memory functions: the platform's allocation, release, fill and copies.
void* xmalloc(size_t size);
void xfree(void* pointer);
void* xmemset(void* buffer, int value, size_t length);
void* xmemcpy(void* destination, const void* source, size_t length);
void* xmemmove(void* destination, const void* source, size_t length);

#endif  // VIDORA_BASE_XMEMORY_H
