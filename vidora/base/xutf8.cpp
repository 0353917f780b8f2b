#include "base/xutf8.h"

#include <cstdint>
#include <cstring>
#include <cwchar>

namespace {

constexpr uint32_t kByteOrderMark = 0xFEFF;

bool IsSurrogate(int64_t c) {
  return c >= 0xD800 && c <= 0xDFFF;
}

bool IsForbiddenLead(unsigned char c) {
  return c == 0xC0 || c == 0xC1 || c == 0xF5 || c == 0xFF;
}

// Sequence length of a lead byte, 0 for a byte that cannot lead.
size_t SequenceLength(unsigned char c) {
  if (c < 0x80) return 1;
  if (c < 0xC0) return 0;  // continuation byte
  if (c < 0xE0) return 2;
  if (c < 0xF0) return 3;
  if (c < 0xF8) return 4;
  if (c < 0xFC) return 5;
  if (c < 0xFE) return 6;
  return 0;  // 0xFE, 0xFF
}

bool IsContinuation(unsigned char c) {
  return (c & 0xC0) == 0x80;
}

size_t EncodedLength(uint32_t c) {
  if (c < 0x80) return 1;
  if (c < 0x800) return 2;
  if (c < 0x10000) return 3;
  if (c < 0x200000) return 4;
  if (c < 0x4000000) return 5;
  return 6;
}

// Length of a valid sequence at position, or 0 when it is invalid (bad lead byte, cut short,
// wrong continuation byte). A forbidden lead byte is only accepted when allowed.
size_t CheckSequence(const unsigned char* in, size_t position, size_t end, bool allow_forbidden) {
  const unsigned char lead = in[position];
  if (IsForbiddenLead(lead) && !allow_forbidden) return 0;
  const size_t length = SequenceLength(lead);
  if (length == 0 || position + length > end) return 0;
  for (size_t i = 1; i < length; ++i) {
    if (!IsContinuation(in[position + i])) return 0;
  }
  return length;
}

uint32_t Decode(const unsigned char* sequence, size_t length) {
  static constexpr unsigned char kLeadMask[] = {0, 0x7F, 0x1F, 0x0F, 0x07, 0x03, 0x01};
  uint32_t value = sequence[0] & kLeadMask[length];
  for (size_t i = 1; i < length; ++i) value = (value << 6) | (sequence[i] & 0x3F);
  return value;
}

size_t InputLength(const char* in, size_t insize) {
  if (insize == 0) return std::strlen(in);
  const void* nul = std::memchr(in, 0, insize);
  return nul ? static_cast<size_t>(static_cast<const char*>(nul) - in) : insize;
}

size_t InputLength(const wchar_t* in, size_t insize) {
  size_t length = 0;
  while ((insize == 0 || length < insize) && in[length] != 0) ++length;
  return length;
}

}  // namespace

size_t xstring_utf8_to_wchar(const char* in, size_t insize, wchar_t* out, size_t outsize,
                             int flags) {
  if (!in || (out && outsize == 0)) return 0;
  const bool ignore_errors = flags & kUtf8IgnoreErrors;
  const auto* bytes = reinterpret_cast<const unsigned char*>(in);
  const size_t end = InputLength(in, insize);
  size_t count = 0;
  size_t position = 0;
  while (position < end) {
    const size_t length = CheckSequence(bytes, position, end, ignore_errors);
    if (length == 0) {
      if (!ignore_errors) return 0;
      ++position;
      continue;
    }
    if (!out) {
      ++count;
      position += length;
      continue;
    }
    if (count >= outsize) return 0;
    const uint32_t value = Decode(bytes + position, length);
    position += length;
    if (IsSurrogate(value)) {
      if (!ignore_errors) return 0;
      continue;
    }
    if (value == kByteOrderMark && (flags & kUtf8SkipBom)) continue;
    out[count++] = static_cast<wchar_t>(value);
  }
  return count;
}

size_t xstring_wchar_to_utf8(const wchar_t* in, size_t insize, char* out, size_t outsize,
                             int flags) {
  if (!in || (out && outsize == 0)) return 0;
  const size_t end = InputLength(in, insize);
  size_t written = 0;
  for (size_t i = 0; i < end; ++i) {
    const int64_t c = in[i];
    if (c < 0 || IsSurrogate(c)) {
      if (flags & kUtf8IgnoreErrors) continue;
      return 0;
    }
    if (c == kByteOrderMark && (flags & kUtf8SkipBom)) continue;
    const auto value = static_cast<uint32_t>(c);
    const size_t length = EncodedLength(value);
    if (out) {
      if (length > outsize - written) return 0;
      static constexpr unsigned char kLengthMarker[] = {0, 0x00, 0xC0, 0xE0, 0xF0, 0xF8, 0xFC};
      for (size_t k = length - 1; k > 0; --k) {
        out[written + k] = static_cast<char>(0x80 | ((value >> (6 * (length - 1 - k))) & 0x3F));
      }
      out[written] = static_cast<char>(kLengthMarker[length] | (value >> (6 * (length - 1))));
    }
    written += length;
  }
  return written;
}

size_t UTF8_TO_WCHARS(const char* in, size_t insize, wchar_t* out, size_t outsize) {
  if (!in) return 0;
  if (insize == 0) insize = std::strlen(in);
  if (!out) {
    // Counting only: the sequences are checked, surrogates are not.
    const auto* bytes = reinterpret_cast<const unsigned char*>(in);
    const size_t end = InputLength(in, insize);
    size_t count = 0;
    for (size_t position = 0; position < end; ++count) {
      const size_t length = CheckSequence(bytes, position, end, false);
      if (length == 0) return 0;
      position += length;
    }
    return count;
  }
  if (outsize == 0) return 0;
  out[0] = 0;
  if (outsize == 1) return 0;
  const size_t count = xstring_utf8_to_wchar(in, insize, out, outsize - 1, 0);
  out[count] = 0;
  return count;
}

size_t WCHARS_TO_UTF8(const wchar_t* in, size_t insize, char* out, size_t outsize) {
  if (!in) return 0;
  if (insize == 0) insize = InputLength(in, 0);
  if (!out) return xstring_wchar_to_utf8(in, insize, nullptr, 0, 0);
  if (outsize == 0) return 0;
  out[0] = '\0';
  if (outsize == 1) return 0;
  const size_t written = xstring_wchar_to_utf8(in, insize, out, outsize - 1, 0);
  out[written] = '\0';
  return written;
}
