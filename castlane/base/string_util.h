#ifndef CASTLANE_BASE_STRING_UTIL_H
#define CASTLANE_BASE_STRING_UTIL_H

#include <string>
#include <string_view>

// Text helpers over 8-bit, UTF-16 and (for a few) wide strings. All are pure functions.
namespace base {

enum TrimPositions {
  TRIM_NONE = 0,
  TRIM_LEADING = 1,
  TRIM_TRAILING = 2,
  TRIM_ALL = 3,
};

extern const char kWhitespaceASCII[];
extern const char16_t kWhitespaceUtf16[];
extern const wchar_t kWhitespaceWide[];
extern const char kUtf8ByteOrderMark[];

const std::string& emptyString();
const std::wstring& emptyStringW();

// Structural check of the UTF-8 byte sequences only: overlong forms, surrogates and values
// above U+10FFFF pass.
bool isStringUTF8(std::string_view text);
bool isStringASCII(std::string_view text);
bool isStringASCII(std::u16string_view text);

// -1, 0 or 1, folding only A-Z. 8-bit units compare as signed bytes, UTF-16 units unsigned.
int compareCaseInsensitiveASCII(std::string_view a, std::string_view b);
int compareCaseInsensitiveASCII(std::u16string_view a, std::u16string_view b);
int compareCaseInsensitive(std::u16string_view a, std::u16string_view b);

bool startsWith(std::string_view text, std::string_view prefix);
bool startsWith(std::u16string_view text, std::u16string_view prefix);
bool endsWith(std::string_view text, std::string_view suffix);
bool endsWith(std::u16string_view text, std::u16string_view suffix);

// Trims the units of `trimChars` from both ends; true when something was trimmed.
bool trimString(std::string_view input, std::string_view trimChars, std::string* output);
bool trimString(std::u16string_view input, std::u16string_view trimChars,
                std::u16string* output);
std::string_view trimString(std::string_view input, std::string_view trimChars,
                            TrimPositions positions);
std::u16string_view trimString(std::u16string_view input, std::u16string_view trimChars,
                               TrimPositions positions);

// Return the positions actually trimmed.
TrimPositions trimWhitespace(std::u16string_view input, TrimPositions positions,
                             std::u16string* output);
TrimPositions trimWhitespaceASCII(std::string_view input, TrimPositions positions,
                                  std::string* output);
std::u16string_view trimWhitespace(std::u16string_view input, TrimPositions positions);
std::string_view trimWhitespaceASCII(std::string_view input, TrimPositions positions);

// Drops whitespace at both ends and turns each inner run into one space; with
// `trimSequencesWithLineBreaks` a run holding CR or LF is dropped entirely.
std::u16string collapseWhitespace(std::u16string_view text, bool trimSequencesWithLineBreaks);
std::string collapseWhitespaceASCII(std::string_view text, bool trimSequencesWithLineBreaks);

std::string replaceLfByCrLf(const std::string& text);
std::string replaceCrLfByLf(const std::string& text);

// Removes every occurrence of `pattern` as a whole, including occurrences that a removal forms.
void removeChars(std::string* text, std::string_view pattern);
void removeChars(std::wstring* text, std::wstring_view pattern);

// Change only A-Z / a-z; every other unit is copied unchanged.
std::string toUpperASCII(std::string_view text);
std::u16string toUpperASCII(std::u16string_view text);
std::string toLowerASCII(std::string_view text);
std::u16string toLowerASCII(std::u16string_view text);
std::u16string toUpper(std::u16string_view text);
std::u16string toLower(std::u16string_view text);

}  // namespace base

#endif  // CASTLANE_BASE_STRING_UTIL_H
