#include "common/des_stream_encrypt.h"

#include <cstdlib>
#include <cstring>
#include <optional>

namespace {

constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

int symbolValue(char c) {
  const char* found = std::strchr(kAlphabet, c);
  return (c != '\0' && found != nullptr) ? static_cast<int>(found - kAlphabet) : 0;
}

// The bytes in a zero-filled malloc block one byte longer, so that text stays terminated.
MallocBlock toMallocBlock(const base::ByteArray& bytes, std::size_t blockSize) {
  MallocBlock block(static_cast<unsigned char*>(std::calloc(blockSize + 1, 1)));
  if (block && !bytes.empty()) std::memcpy(block.get(), bytes.data(), bytes.size());
  return block;
}

}  // namespace

DESStreamEncrypt::DESStreamEncrypt(int /*unused*/, const std::string& key) : codec_(key) {}

MallocBlock DESStreamEncrypt::EncodeData(const char* data, int length) {
  resultLength_ = 0;
  const std::optional<base::ByteArray> sealed = codec_.EncodeData(data, length);
  if (!sealed) return nullptr;
  MallocBlock result = toMallocBlock(*sealed, sealed->size());
  if (result) resultLength_ = static_cast<int>(sealed->size());
  return result;
}

MallocBlock DESStreamEncrypt::DecodeData(const unsigned char* data, int length) {
  resultLength_ = 0;
  const std::optional<base::ByteArray> plain = codec_.DecodeData(data, length);
  if (!plain) return nullptr;
  MallocBlock result = toMallocBlock(*plain, static_cast<std::size_t>(length));
  if (result) resultLength_ = static_cast<int>(plain->size());
  return result;
}

std::string DESStreamEncrypt::Base64Decode(const char* text, int length, int& count) {
  count = 0;
  std::string out;
  if (text == nullptr) return out;
  int position = 0;
  while (position < length) {
    if (text[position] == '\r' || text[position] == '\n') {
      ++position;
      continue;
    }
    if (position + 4 > length) break;  // an incomplete last group gives nothing
    const char* c = text + position;
    position += 4;
    const int v0 = symbolValue(c[0]), v1 = symbolValue(c[1]);
    out += static_cast<char>((v0 << 2) | (v1 >> 4));
    if (c[2] == '=') continue;
    const int v2 = symbolValue(c[2]);
    out += static_cast<char>(((v1 & 0x0F) << 4) | (v2 >> 2));
    if (c[3] == '=') continue;
    out += static_cast<char>(((v2 & 0x03) << 6) | symbolValue(c[3]));
  }
  count = static_cast<int>(out.size());
  return out;
}
