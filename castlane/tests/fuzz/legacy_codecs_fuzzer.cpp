// Feeds arbitrary bytes to the decoders of the old text codecs (Triple-DES blocks, the codec's
// Base64, the lenient Base64 and URL percent-decoding, and the composed URL/Base64/3DES
// decoders), and checks that each encoder's output decodes back to its input.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "base/base64_codec.h"
#include "base/byte_array.h"
#include "base/des_stream3.h"
#include "base/legacy_codec_keys.h"
#include "base/legacy_text_codecs.h"
#include "base/url_helper.h"

namespace {

constexpr char kKey[] = "fuzzing key for the codec";

void require(bool condition) {
  if (!condition) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const bool keysSet = [] {
    base::setLegacyCodecKeys({kKey, kKey});
    return true;
  }();
  (void)keysSet;
  const std::string input(reinterpret_cast<const char*>(data), size);
  const int length = static_cast<int>(size);

  // Decoders of outside input: whatever they return, they stay inside it.
  base::DESStream3 codec(kKey);
  (void)codec.DecodeData(data, length);
  (void)base::DESStream3::Base64Decode(input.data(), length);
  (void)base::Base64::Base64DecodeRaw(input.data(), input.data() + input.size());
  (void)base::UrlHelper::UrlDecode(input.c_str());
  (void)base::URLDecoder_B64_3DES("", input);
  int decodedLength = 0;
  (void)base::URLDecoder_B64_3DES("", input, &decodedLength);
  (void)base::Decoder_B64_3DES("", input);

  // Each encoder's output decodes back to its input.
  const auto sealed = codec.EncodeData(input.data(), length);
  require(sealed.has_value());
  const auto opened = codec.DecodeData(sealed->data(), static_cast<int>(sealed->size()));
  require(opened && base::toStdString(*opened) == input);
  const std::string codecBase64 = base::DESStream3::Base64Encode(data, length);
  require(base::DESStream3::Base64Decode(codecBase64.data(), static_cast<int>(codecBase64.size())) ==
          base::ByteArray(data, data + size));
  const std::string base64 = base::Base64::Base64EncodeRaw(input.data(), input.data() + size);
  require(base::Base64::Base64DecodeRaw(base64.data(), base64.data() + base64.size()) == input);
  // Percent-encoding leaves no zero byte, so the whole input comes back.
  require(base::UrlHelper::UrlDecode(base::UrlHelper::UrlEncode(input).c_str()) == input);
  const std::string url = base::URLEncoder_B64_3DES("", input.data(), length);
  int wholeLength = 0;
  const auto whole = base::URLDecoder_B64_3DES("", url, &wholeLength);
  require(whole && base::toStdString(*whole) == input && wholeLength == length);
  return 0;
}
