#include "base/string_util.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <type_traits>

namespace base {

const char kWhitespaceASCII[] = {0x09, 0x0A, 0x0B, 0x0C, 0x0D, 0x20, 0};

#define BASE_WHITESPACE_UNITS                                                             \
  0x0009, 0x000A, 0x000B, 0x000C, 0x000D, 0x0020, 0x0085, 0x00A0, 0x1680, 0x2000, 0x2001, \
      0x2002, 0x2003, 0x2004, 0x2005, 0x2006, 0x2007, 0x2008, 0x2009, 0x200A, 0x2028,     \
      0x2029, 0x202F, 0x205F, 0x3000, 0
const char16_t kWhitespaceUtf16[] = {BASE_WHITESPACE_UNITS};
const wchar_t kWhitespaceWide[] = {BASE_WHITESPACE_UNITS};
#undef BASE_WHITESPACE_UNITS

const char kUtf8ByteOrderMark[] = "\xEF\xBB\xBF";

namespace {

// The trimming functions use the same six bytes as kWhitespaceASCII.
constexpr std::string_view kTrimWhitespaceASCII = "\t\n\v\f\r ";
constexpr std::u16string_view kWhitespaceUtf16View(kWhitespaceUtf16,
                                                   std::size(kWhitespaceUtf16) - 1);

const std::string kEmptyString;
const std::wstring kEmptyStringW;

template <typename Char>
Char toLowerUnit(Char unit) {
  return unit >= 'A' && unit <= 'Z' ? static_cast<Char>(unit - 'A' + 'a') : unit;
}

template <typename Char>
Char toUpperUnit(Char unit) {
  return unit >= 'a' && unit <= 'z' ? static_cast<Char>(unit - 'a' + 'A') : unit;
}

// ORs whole aligned words together, testing once per 128-byte block, then the rest at once.
template <typename Char>
bool doIsStringASCII(const Char* units, std::size_t length) {
  using Word = std::uintptr_t;
  constexpr Word kNonAsciiMask = sizeof(Char) == 1 ? static_cast<Word>(0x8080808080808080ULL)
                                                   : static_cast<Word>(0xFF80FF80FF80FF80ULL);
  constexpr std::size_t kUnitsPerWord = sizeof(Word) / sizeof(Char);
  constexpr std::size_t kUnitsPerBlock = 128 / sizeof(Char);

  using Unsigned = std::make_unsigned_t<Char>;
  Word bits = 0;
  const Char* position = units;
  const Char* const end = units + length;
  while (position != end && reinterpret_cast<std::uintptr_t>(position) % sizeof(Word) != 0) {
    bits |= static_cast<Unsigned>(*position++);
  }
  auto orWord = [&bits, &position] {
    Word word;
    std::memcpy(&word, position, sizeof(word));
    bits |= word;
    position += kUnitsPerWord;
  };
  while (static_cast<std::size_t>(end - position) >= kUnitsPerBlock) {
    for (std::size_t word = 0; word < kUnitsPerBlock / kUnitsPerWord; ++word) {
      orWord();
    }
    if ((bits & kNonAsciiMask) != 0) {
      return false;
    }
  }
  while (static_cast<std::size_t>(end - position) >= kUnitsPerWord) {
    orWord();
  }
  while (position != end) {
    bits |= static_cast<Unsigned>(*position++);
  }
  return (bits & kNonAsciiMask) == 0;
}

template <typename Compared, typename Char>
int compareFoldingAsciiCase(std::basic_string_view<Char> a, std::basic_string_view<Char> b) {
  const std::size_t common = std::min(a.size(), b.size());
  for (std::size_t i = 0; i < common; ++i) {
    const auto left = static_cast<Compared>(toLowerUnit(a[i]));
    const auto right = static_cast<Compared>(toLowerUnit(b[i]));
    if (left != right) {
      return left < right ? -1 : 1;
    }
  }
  if (a.size() == b.size()) {
    return 0;
  }
  return a.size() < b.size() ? -1 : 1;
}

template <typename Char>
TrimPositions trimStringT(std::basic_string_view<Char> input,
                          std::basic_string_view<Char> trimChars, TrimPositions positions,
                          std::basic_string_view<Char>* kept) {
  *kept = {};
  if (input.empty()) {
    return TRIM_NONE;
  }
  const std::size_t last = input.size() - 1;
  const std::size_t first =
      (positions & TRIM_LEADING) != 0 ? input.find_first_not_of(trimChars) : 0;
  const std::size_t end =
      (positions & TRIM_TRAILING) != 0 ? input.find_last_not_of(trimChars) : last;
  if (first == std::basic_string_view<Char>::npos ||
      end == std::basic_string_view<Char>::npos || first > end) {
    return positions;
  }
  *kept = input.substr(first, end - first + 1);
  return static_cast<TrimPositions>((first != 0 ? TRIM_LEADING : TRIM_NONE) |
                                    (end != last ? TRIM_TRAILING : TRIM_NONE));
}

template <typename Char>
TrimPositions trimStringInto(std::basic_string_view<Char> input,
                             std::basic_string_view<Char> trimChars, TrimPositions positions,
                             std::basic_string<Char>* output) {
  std::basic_string_view<Char> kept;
  const TrimPositions trimmed = trimStringT(input, trimChars, positions, &kept);
  output->assign(kept);
  return trimmed;
}

template <typename Char>
std::basic_string_view<Char> trimStringView(std::basic_string_view<Char> input,
                                            std::basic_string_view<Char> trimChars,
                                            TrimPositions positions) {
  std::basic_string_view<Char> kept;
  trimStringT(input, trimChars, positions, &kept);
  return kept;
}

template <typename Char>
std::basic_string<Char> collapseWhitespaceT(std::basic_string_view<Char> text,
                                            std::basic_string_view<Char> whitespace,
                                            bool trimSequencesWithLineBreaks) {
  std::basic_string<Char> result;
  result.reserve(text.size());
  // Starting "in whitespace" drops leading whitespace; a run already dropped stays dropped.
  bool inWhitespace = true;
  bool alreadyTrimmed = true;
  for (const Char unit : text) {
    if (whitespace.find(unit) != std::basic_string_view<Char>::npos) {
      if (!inWhitespace) {
        inWhitespace = true;
        result.push_back(' ');
      }
      if (trimSequencesWithLineBreaks && !alreadyTrimmed && (unit == '\n' || unit == '\r')) {
        alreadyTrimmed = true;
        result.pop_back();
      }
    } else {
      inWhitespace = false;
      alreadyTrimmed = false;
      result.push_back(unit);
    }
  }
  if (inWhitespace && !alreadyTrimmed) {
    result.pop_back();  // the space that stood for trailing whitespace
  }
  return result;
}

template <typename Char>
void removePattern(std::basic_string<Char>* text, std::basic_string_view<Char> pattern) {
  if (pattern.empty()) {
    return;  // an empty pattern would match everywhere, forever
  }
  for (std::size_t found = text->find(pattern); found != std::basic_string<Char>::npos;
       found = text->find(pattern)) {
    text->erase(found, pattern.size());
  }
}

template <typename Char, typename Convert>
std::basic_string<Char> mapUnits(std::basic_string_view<Char> text, Convert convert) {
  std::basic_string<Char> result(text);
  std::transform(result.begin(), result.end(), result.begin(), convert);
  return result;
}

}  // namespace

const std::string& emptyString() {
  return kEmptyString;
}

const std::wstring& emptyStringW() {
  return kEmptyStringW;
}

bool isStringUTF8(std::string_view text) {
  std::size_t index = 0;
  while (index < text.size()) {
    const auto lead = static_cast<unsigned char>(text[index++]);
    if (lead < 0x80) {
      continue;
    }
    std::size_t continuations = 0;
    if (lead < 0xC0 || lead >= 0xFE) {
      return false;
    } else if (lead < 0xE0) {
      continuations = 1;
    } else if (lead < 0xF0) {
      continuations = 2;
    } else if (lead < 0xF8) {
      continuations = 3;
    } else if (lead < 0xFC) {
      continuations = 4;
    } else {
      continuations = 5;
    }
    for (; continuations > 0; --continuations, ++index) {
      if (index >= text.size() || (static_cast<unsigned char>(text[index]) & 0xC0) != 0x80) {
        return false;
      }
    }
  }
  return true;
}

bool isStringASCII(std::string_view text) {
  return doIsStringASCII(text.data(), text.size());
}

bool isStringASCII(std::u16string_view text) {
  return doIsStringASCII(text.data(), text.size());
}

int compareCaseInsensitiveASCII(std::string_view a, std::string_view b) {
  return compareFoldingAsciiCase<signed char>(a, b);
}

int compareCaseInsensitiveASCII(std::u16string_view a, std::u16string_view b) {
  return compareFoldingAsciiCase<char16_t>(a, b);
}

int compareCaseInsensitive(std::u16string_view a, std::u16string_view b) {
  return compareFoldingAsciiCase<char16_t>(a, b);
}

bool startsWith(std::string_view text, std::string_view prefix) {
  return text.starts_with(prefix);
}

bool startsWith(std::u16string_view text, std::u16string_view prefix) {
  return text.starts_with(prefix);
}

bool endsWith(std::string_view text, std::string_view suffix) {
  return text.ends_with(suffix);
}

bool endsWith(std::u16string_view text, std::u16string_view suffix) {
  return text.ends_with(suffix);
}

bool trimString(std::string_view input, std::string_view trimChars, std::string* output) {
  return trimStringInto(input, trimChars, TRIM_ALL, output) != TRIM_NONE;
}

bool trimString(std::u16string_view input, std::u16string_view trimChars,
                std::u16string* output) {
  return trimStringInto(input, trimChars, TRIM_ALL, output) != TRIM_NONE;
}

std::string_view trimString(std::string_view input, std::string_view trimChars,
                            TrimPositions positions) {
  return trimStringView(input, trimChars, positions);
}

std::u16string_view trimString(std::u16string_view input, std::u16string_view trimChars,
                               TrimPositions positions) {
  return trimStringView(input, trimChars, positions);
}

TrimPositions trimWhitespace(std::u16string_view input, TrimPositions positions,
                             std::u16string* output) {
  return trimStringInto(input, kWhitespaceUtf16View, positions, output);
}

TrimPositions trimWhitespaceASCII(std::string_view input, TrimPositions positions,
                                  std::string* output) {
  return trimStringInto(input, kTrimWhitespaceASCII, positions, output);
}

std::u16string_view trimWhitespace(std::u16string_view input, TrimPositions positions) {
  return trimStringView(input, kWhitespaceUtf16View, positions);
}

std::string_view trimWhitespaceASCII(std::string_view input, TrimPositions positions) {
  return trimStringView(input, kTrimWhitespaceASCII, positions);
}

std::u16string collapseWhitespace(std::u16string_view text, bool trimSequencesWithLineBreaks) {
  return collapseWhitespaceT(text, kWhitespaceUtf16View, trimSequencesWithLineBreaks);
}

std::string collapseWhitespaceASCII(std::string_view text, bool trimSequencesWithLineBreaks) {
  return collapseWhitespaceT(text, kTrimWhitespaceASCII, trimSequencesWithLineBreaks);
}

std::string replaceLfByCrLf(const std::string& text) {
  std::string result;
  result.reserve(text.size() + text.size() / 8);
  for (const char unit : text) {
    if (unit == '\n') {
      result += '\r';
    }
    result += unit;
  }
  return result;
}

std::string replaceCrLfByLf(const std::string& text) {
  std::string result;
  result.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') {
      continue;  // the LF that follows is copied next
    }
    result += text[i];
  }
  return result;
}

void removeChars(std::string* text, std::string_view pattern) {
  removePattern(text, pattern);
}

void removeChars(std::wstring* text, std::wstring_view pattern) {
  removePattern(text, pattern);
}

std::string toUpperASCII(std::string_view text) {
  return mapUnits(text, toUpperUnit<char>);
}

std::u16string toUpperASCII(std::u16string_view text) {
  return mapUnits(text, toUpperUnit<char16_t>);
}

std::string toLowerASCII(std::string_view text) {
  return mapUnits(text, toLowerUnit<char>);
}

std::u16string toLowerASCII(std::u16string_view text) {
  return mapUnits(text, toLowerUnit<char16_t>);
}

std::u16string toUpper(std::u16string_view text) {
  return mapUnits(text, toUpperUnit<char16_t>);
}

std::u16string toLower(std::u16string_view text) {
  return mapUnits(text, toLowerUnit<char16_t>);
}

}  // namespace base
