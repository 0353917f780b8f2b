#ifndef VIDORA_BASE_XBYTEARRAY_H
#define VIDORA_BASE_XBYTEARRAY_H

#include "base/XArray.h"

// Byte form of XArray, for file contents, raw buffers and byte FIFOs. Made as a plain byte
// array its extra is 0 and an empty one has no buffer.
class XByteArray : public XArray<unsigned char> {
 public:
  using XArray<unsigned char>::XArray;
};

#endif  // VIDORA_BASE_XBYTEARRAY_H
