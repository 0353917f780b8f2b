#ifndef CASTLANE_BASE_DES_STREAM3_H
#define CASTLANE_BASE_DES_STREAM3_H

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "base/byte_array.h"

namespace base {

// One run of the old Triple-DES text codec: DES-EDE3 in ECB mode over 8-byte blocks with
// PKCS#7-style padding, and the codec's own Base64 with line breaks. The key is the first 24
// bytes of the key text, zero-padded, used without parity adjustment. With a key shipped in
// the program this hides text from casual eyes; it is not protection.
class DESStream3 {
 public:
  static constexpr std::size_t kKeySize = 24;
  static constexpr std::size_t kBlockSize = 8;

  explicit DESStream3(std::string_view key);

  // Always 1 to 8 bytes of padding; nothing only when the cipher fails.
  std::optional<ByteArray> EncodeData(const char* data, int length);
  // The unpadded plaintext; nothing for a length that is not a positive multiple of 8 or a
  // last byte above 8.
  std::optional<ByteArray> DecodeData(const std::uint8_t* data, int length);
  // Length of the last result.
  int GetEncodeLen() const { return result_length_; }

  // Standard alphabet with "=" padding and "\r\n" after every 76 characters.
  static std::string Base64Encode(const std::uint8_t* data, int length);
  // Groups of four characters; CR and LF between groups are skipped, other characters are not
  // checked (those outside the alphabet count as 0). A short last group gives what it holds.
  static ByteArray Base64Decode(const char* text, int length);

 private:
  std::optional<ByteArray> run(const std::uint8_t* data, std::size_t length, bool encrypt);

  std::array<std::uint8_t, kKeySize> key_{};
  int result_length_ = 0;
};

}  // namespace base

#endif  // CASTLANE_BASE_DES_STREAM3_H
