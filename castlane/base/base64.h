#ifndef CASTLANE_BASE_BASE64_H
#define CASTLANE_BASE_BASE64_H

#include <string_view>

#include "base/byte_array.h"

namespace base {

// Decodes padded standard Base64 (line breaks and spaces ignored). Returns false and
// leaves `out` empty for text that is not Base64.
bool base64Decode(std::string_view text, ByteArray* out);

}  // namespace base

#endif  // CASTLANE_BASE_BASE64_H
