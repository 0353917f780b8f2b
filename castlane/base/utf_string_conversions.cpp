#include "base/utf_string_conversions.h"

#include <cstdint>

namespace base {

namespace {

constexpr char32_t kMaxCodePoint = 0x10FFFF;

bool isSurrogate(char32_t codePoint) {
  return codePoint >= 0xD800 && codePoint <= 0xDFFF;
}

bool isScalarValue(char32_t codePoint) {
  return codePoint <= kMaxCodePoint && !isSurrogate(codePoint);
}

// Decodes strict UTF-8, handing each code point to `emit`; false on the first invalid byte.
template <typename Emit>
bool decodeUtf8(std::string_view input, Emit emit) {
  std::size_t index = 0;
  while (index < input.size()) {
    const auto lead = static_cast<unsigned char>(input[index]);
    std::size_t length = 0;
    char32_t codePoint = 0;
    char32_t smallest = 0;
    if (lead < 0x80) {
      emit(static_cast<char32_t>(lead));
      ++index;
      continue;
    } else if (lead >= 0xC2 && lead <= 0xDF) {
      length = 2, codePoint = lead & 0x1F, smallest = 0x80;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
      length = 3, codePoint = lead & 0x0F, smallest = 0x800;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
      length = 4, codePoint = lead & 0x07, smallest = 0x10000;
    } else {
      return false;  // stray continuation byte, C0, C1 or F5-FF
    }
    if (input.size() - index < length) {
      return false;  // cut off at the end
    }
    for (std::size_t i = 1; i < length; ++i) {
      const auto next = static_cast<unsigned char>(input[index + i]);
      if ((next & 0xC0) != 0x80) {
        return false;
      }
      codePoint = (codePoint << 6) | (next & 0x3F);
    }
    if (codePoint < smallest || !isScalarValue(codePoint)) {
      return false;  // overlong, surrogate or beyond U+10FFFF
    }
    emit(codePoint);
    index += length;
  }
  return true;
}

void appendUtf8(char32_t codePoint, std::string* output) {
  if (codePoint < 0x80) {
    output->push_back(static_cast<char>(codePoint));
  } else if (codePoint < 0x800) {
    output->push_back(static_cast<char>(0xC0 | (codePoint >> 6)));
    output->push_back(static_cast<char>(0x80 | (codePoint & 0x3F)));
  } else if (codePoint < 0x10000) {
    output->push_back(static_cast<char>(0xE0 | (codePoint >> 12)));
    output->push_back(static_cast<char>(0x80 | ((codePoint >> 6) & 0x3F)));
    output->push_back(static_cast<char>(0x80 | (codePoint & 0x3F)));
  } else {
    output->push_back(static_cast<char>(0xF0 | (codePoint >> 18)));
    output->push_back(static_cast<char>(0x80 | ((codePoint >> 12) & 0x3F)));
    output->push_back(static_cast<char>(0x80 | ((codePoint >> 6) & 0x3F)));
    output->push_back(static_cast<char>(0x80 | (codePoint & 0x3F)));
  }
}

void appendUtf16(char32_t codePoint, std::u16string* output) {
  if (codePoint < 0x10000) {
    output->push_back(static_cast<char16_t>(codePoint));
  } else {
    const char32_t offset = codePoint - 0x10000;
    output->push_back(static_cast<char16_t>(0xD800 + (offset >> 10)));
    output->push_back(static_cast<char16_t>(0xDC00 + (offset & 0x3FF)));
  }
}

// Every converter fills a scratch string and hands it over only on success, so a failure
// always leaves the output empty.
template <typename Output, typename Convert>
bool convertInto(Output* output, Convert convert) {
  output->clear();
  Output converted;
  if (!convert(&converted)) {
    return false;
  }
  *output = std::move(converted);
  return true;
}

template <typename Output, typename Convert>
Output convertOrEmpty(Convert convert) {
  Output converted;
  return convert(&converted) ? converted : Output();
}

}  // namespace

bool utf8ToUtf16(std::string_view input, std::u16string* output) {
  return convertInto(output, [input](std::u16string* converted) {
    return decodeUtf8(input, [converted](char32_t codePoint) { appendUtf16(codePoint, converted); });
  });
}

std::u16string utf16FromUtf8(std::string_view input) {
  return convertOrEmpty<std::u16string>(
      [input](std::u16string* converted) { return utf8ToUtf16(input, converted); });
}

bool utf16ToUtf8(std::u16string_view input, std::string* output) {
  return convertInto(output, [input](std::string* converted) {
    for (std::size_t index = 0; index < input.size(); ++index) {
      const char16_t unit = input[index];
      char32_t codePoint = unit;
      if (unit >= 0xD800 && unit <= 0xDBFF) {
        if (index + 1 >= input.size() || input[index + 1] < 0xDC00 || input[index + 1] > 0xDFFF) {
          return false;  // high surrogate without its low half
        }
        codePoint = 0x10000 + ((static_cast<char32_t>(unit) - 0xD800) << 10) +
                    (static_cast<char32_t>(input[++index]) - 0xDC00);
      } else if (unit >= 0xDC00 && unit <= 0xDFFF) {
        return false;  // low surrogate without its high half
      }
      appendUtf8(codePoint, converted);
    }
    return true;
  });
}

std::string utf8FromUtf16(std::u16string_view input) {
  return convertOrEmpty<std::string>(
      [input](std::string* converted) { return utf16ToUtf8(input, converted); });
}

bool utf8ToWide(std::string_view input, std::wstring* output) {
  return convertInto(output, [input](std::wstring* converted) {
    return decodeUtf8(input, [converted](char32_t codePoint) {
      converted->push_back(static_cast<wchar_t>(codePoint));
    });
  });
}

std::wstring wideFromUtf8(std::string_view input) {
  return convertOrEmpty<std::wstring>(
      [input](std::wstring* converted) { return utf8ToWide(input, converted); });
}

bool wideToUtf8(std::wstring_view input, std::string* output) {
  return convertInto(output, [input](std::string* converted) {
    for (const wchar_t unit : input) {
      const auto codePoint = static_cast<char32_t>(static_cast<std::uint32_t>(unit));
      if (!isScalarValue(codePoint)) {
        return false;
      }
      appendUtf8(codePoint, converted);
    }
    return true;
  });
}

std::string utf8FromWide(std::wstring_view input) {
  return convertOrEmpty<std::string>(
      [input](std::string* converted) { return wideToUtf8(input, converted); });
}

bool utf16ToWide(std::u16string_view input, std::wstring* output) {
  std::string utf8;
  if (!utf16ToUtf8(input, &utf8)) {
    return false;
  }
  return utf8ToWide(utf8, output);
}

std::wstring wideFromUtf16(std::u16string_view input) {
  return convertOrEmpty<std::wstring>(
      [input](std::wstring* converted) { return utf16ToWide(input, converted); });
}

bool wideToUtf16(std::wstring_view input, std::u16string* output) {
  std::string utf8;
  if (!wideToUtf8(input, &utf8)) {
    return false;
  }
  return utf8ToUtf16(utf8, output);
}

std::u16string utf16FromWide(std::wstring_view input) {
  return convertOrEmpty<std::u16string>(
      [input](std::u16string* converted) { return wideToUtf16(input, converted); });
}

bool local8BitToUtf16(std::string_view input, std::u16string* output) {
  return utf8ToUtf16(input, output);
}

std::u16string utf16FromLocal8Bit(std::string_view input) {
  return utf16FromUtf8(input);
}

bool utf16ToLocal8Bit(std::u16string_view input, std::string* output) {
  return utf16ToUtf8(input, output);
}

std::string local8BitFromUtf16(std::u16string_view input) {
  return utf8FromUtf16(input);
}

bool local8BitToWide(std::string_view input, std::wstring* output) {
  return utf8ToWide(input, output);
}

std::wstring wideFromLocal8Bit(std::string_view input) {
  return wideFromUtf8(input);
}

bool wideToLocal8Bit(std::wstring_view input, std::string* output) {
  return wideToUtf8(input, output);
}

std::string local8BitFromWide(std::wstring_view input) {
  return utf8FromWide(input);
}

std::string asciiFromUtf16(std::u16string_view input) {
  std::string result;
  result.reserve(input.size());
  for (const char16_t unit : input) {
    result.push_back(static_cast<char>(unit & 0xFF));
  }
  return result;
}

std::string asciiFromWide(std::wstring_view input) {
  std::string result;
  result.reserve(input.size());
  for (const wchar_t unit : input) {
    result.push_back(static_cast<char>(static_cast<std::uint32_t>(unit) & 0xFF));
  }
  return result;
}

std::u16string utf16FromAscii(std::string_view input) {
  std::u16string result;
  result.reserve(input.size());
  for (const char unit : input) {
    result.push_back(static_cast<char16_t>(static_cast<signed char>(unit)));
  }
  return result;
}

std::wstring wideFromAscii(std::string_view input) {
  std::wstring result;
  result.reserve(input.size());
  for (const char unit : input) {
    result.push_back(static_cast<wchar_t>(static_cast<signed char>(unit)));
  }
  return result;
}

}  // namespace base
