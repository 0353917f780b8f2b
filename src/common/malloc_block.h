#ifndef ZEPH_COMMON_MALLOC_BLOCK_H
#define ZEPH_COMMON_MALLOC_BLOCK_H

#include <cstdlib>
#include <memory>

// A heap block from malloc, released with free when its owner goes. The codecs hand out
// their results this way, with the useful length reported beside it.
struct FreeDeleter {
  void operator()(void* block) const noexcept { std::free(block); }
};
using MallocBlock = std::unique_ptr<unsigned char, FreeDeleter>;

#endif  // ZEPH_COMMON_MALLOC_BLOCK_H
