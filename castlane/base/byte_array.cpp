#include "base/byte_array.h"

#include <google/protobuf/message_lite.h>

#include <cstring>

namespace base {

namespace {

constexpr char kHexDigits[] = "0123456789ABCDEF";

int hexDigitValue(char digit) {
  if (digit >= '0' && digit <= '9') {
    return digit - '0';
  }
  if (digit >= 'a' && digit <= 'f') {
    return digit - 'a' + 10;
  }
  if (digit >= 'A' && digit <= 'F') {
    return digit - 'A' + 10;
  }
  return -1;
}

}  // namespace

ByteArray fromData(const void* data, std::size_t size) {
  if (data == nullptr || size == 0) {
    return {};
  }
  const auto* bytes = static_cast<const std::uint8_t*>(data);
  return ByteArray(bytes, bytes + size);
}

ByteArray fromStdString(std::string_view text) {
  return fromData(text.data(), text.size());
}

std::string toStdString(const ByteArray& bytes) {
  return std::string(bytes.begin(), bytes.end());
}

std::string toHex(const ByteArray& bytes) {
  std::string text;
  text.reserve(bytes.size() * 2);
  for (const std::uint8_t byte : bytes) {
    text += kHexDigits[byte >> 4];
    text += kHexDigits[byte & 0x0F];
  }
  return text;
}

ByteArray fromHex(std::string_view text) {
  // Filled from the back, then the unused front is cut off.
  ByteArray bytes(text.size() / 2 + 1);
  std::size_t digits = 0;
  for (auto it = text.rbegin(); it != text.rend(); ++it) {
    const int value = hexDigitValue(*it);
    if (value < 0) {
      continue;
    }
    std::uint8_t& byte = bytes[bytes.size() - 1 - digits / 2];
    byte |= static_cast<std::uint8_t>(digits % 2 == 0 ? value : value << 4);
    ++digits;
  }
  const std::size_t used = (digits + 1) / 2;
  bytes.erase(bytes.begin(), bytes.end() - static_cast<std::ptrdiff_t>(used));
  return bytes;
}

ByteArray serialize(const google::protobuf::MessageLite& message) {
  // ByteSizeLong also caches the sub-message sizes that the serialization below reuses.
  const std::size_t size = message.ByteSizeLong();
  ByteArray bytes(size);
  if (size != 0) {
    message.SerializeWithCachedSizesToArray(bytes.data());
  }
  return bytes;
}

int compare(const ByteArray& a, const ByteArray& b) {
  if (a.size() != b.size()) {
    return a.size() < b.size() ? -1 : 1;
  }
  if (a.empty()) {
    return 0;
  }
  return std::memcmp(a.data(), b.data(), a.size());
}

std::ostream& operator<<(std::ostream& out, const ByteArray& bytes) {
  return out << toHex(bytes);
}

}  // namespace base
