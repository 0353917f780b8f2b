#include "base/base64.h"

#include <openssl/evp.h>

#include <memory>

namespace base {

bool base64Decode(std::string_view text, ByteArray* out) {
  out->clear();
  if (text.empty()) return true;
  if (text.size() > static_cast<std::size_t>(INT32_MAX)) return false;
  std::unique_ptr<EVP_ENCODE_CTX, decltype(&EVP_ENCODE_CTX_free)> context(EVP_ENCODE_CTX_new(),
                                                                        &EVP_ENCODE_CTX_free);
  if (!context) return false;
  EVP_DecodeInit(context.get());
  ByteArray decoded(text.size() / 4 * 3 + 3);
  int written = 0;
  if (EVP_DecodeUpdate(context.get(), decoded.data(), &written,
                       reinterpret_cast<const unsigned char*>(text.data()),
                       static_cast<int>(text.size())) < 0) {
    return false;
  }
  int tail = 0;
  if (EVP_DecodeFinal(context.get(), decoded.data() + written, &tail) < 0) return false;
  decoded.resize(static_cast<std::size_t>(written + tail));
  *out = std::move(decoded);
  return true;
}

}  // namespace base
