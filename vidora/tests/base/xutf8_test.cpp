// Conversion between UTF-8 (up to six-byte sequences) and 32-bit wide characters.
#include "base/xutf8.h"

#include <gtest/gtest.h>

#include <string>

namespace {

std::wstring Decode(const std::string& bytes, int flags = 0) {
  wchar_t out[32] = {};
  const size_t n = xstring_utf8_to_wchar(bytes.data(), bytes.size(), out, 32, flags);
  return std::wstring(out, n);
}

std::string Encode(const std::wstring& text) {
  char out[64] = {};
  const size_t n = xstring_wchar_to_utf8(text.data(), text.size(), out, sizeof out, 0);
  return std::string(out, n);
}

TEST(Utf8, RoundTripsEveryForm) {
  const struct {
    wchar_t character;
    const char* bytes;
  } cases[] = {
      {L'A', "A"},
      {0xE9, "\xC3\xA9"},
      {0x20AC, "\xE2\x82\xAC"},
      {0x1F600, "\xF0\x9F\x98\x80"},
      {0x200000, "\xF8\x88\x80\x80\x80"},
      {0x7FFFFFFF, "\xFD\xBF\xBF\xBF\xBF\xBF"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Encode(std::wstring(1, c.character)), c.bytes) << c.bytes;
    EXPECT_EQ(Decode(c.bytes), std::wstring(1, c.character)) << c.bytes;
  }
}

TEST(Utf8, RejectsInvalidInputWithoutFlags) {
  const char* invalid[] = {
      "\xC0\x80",      // forbidden lead byte
      "\xC1\xBF",      // forbidden lead byte
      "\xF5\x80\x80\x80",
      "\xFF",
      "\xFE",          // invalid lead byte
      "\x80",          // continuation byte as lead
      "\xE2\x82",      // cut short
      "\xE2\x41\xAC",  // not a continuation byte
      "\xED\xA0\x80",  // encoded surrogate
  };
  for (const char* bytes : invalid) {
    wchar_t out[8];
    EXPECT_EQ(xstring_utf8_to_wchar(bytes, 0, out, 8, 0), 0u) << bytes;
  }
}

TEST(Utf8, FlagsSkipErrorsAndByteOrderMark) {
  EXPECT_EQ(Decode("a\x80z", kUtf8IgnoreErrors), L"az");
  EXPECT_EQ(Decode("a\xED\xA0\x80z", kUtf8IgnoreErrors), L"az");
  EXPECT_EQ(Decode("\xEF\xBB\xBFx", kUtf8SkipBom), L"x");
  EXPECT_EQ(Decode("\xEF\xBB\xBFx"), (std::wstring{0xFEFF, L'x'}));
  const wchar_t withSurrogate[] = {L'a', 0xD800, L'b', 0};
  char out[8] = {};
  EXPECT_EQ(xstring_wchar_to_utf8(withSurrogate, 0, out, 8, 0), 0u);
  EXPECT_EQ(xstring_wchar_to_utf8(withSurrogate, 0, out, 8, kUtf8IgnoreErrors), 2u);
  const wchar_t negative[] = {static_cast<wchar_t>(-5), 0};
  EXPECT_EQ(xstring_wchar_to_utf8(negative, 0, nullptr, 0, 0), 0u);
}

TEST(Utf8, CountingWithoutOutput) {
  // Counting does not look at the values, so a surrogate counts as one character...
  EXPECT_EQ(xstring_utf8_to_wchar("\xED\xA0\x80", 0, nullptr, 0, 0), 1u);
  EXPECT_EQ(UTF8_TO_WCHARS("\xED\xA0\x80", 0, nullptr, 0), 1u);
  // ...but the sequences are checked.
  EXPECT_EQ(UTF8_TO_WCHARS("\xC0\x80", 0, nullptr, 0), 0u);
  EXPECT_EQ(WCHARS_TO_UTF8(L"\x20AC\x41", 0, nullptr, 0), 4u);
}

TEST(Utf8, TerminatorEndsInputBeforeSize) {
  wchar_t out[8];
  EXPECT_EQ(xstring_utf8_to_wchar("abc\0def", 7, out, 8, 0), 3u);
}

TEST(Utf8, WrappersTerminateAndFailEmpty) {
  wchar_t wide[4] = {L'x', L'x', L'x', L'x'};
  EXPECT_EQ(UTF8_TO_WCHARS("ab", 0, wide, 1), 0u);
  EXPECT_EQ(wide[0], 0);
  EXPECT_EQ(UTF8_TO_WCHARS("ab", 0, wide, 3), 2u);
  EXPECT_EQ(std::wstring(wide), L"ab");
  EXPECT_EQ(UTF8_TO_WCHARS("abcd", 0, wide, 3), 0u);  // no room: empty text
  EXPECT_EQ(wide[0], 0);

  char narrow[4] = "xxx";
  EXPECT_EQ(WCHARS_TO_UTF8(L"\x20AC", 0, narrow, 4), 3u);
  EXPECT_STREQ(narrow, "\xE2\x82\xAC");
  EXPECT_EQ(WCHARS_TO_UTF8(L"\x20AC", 0, narrow, 3), 0u);
  EXPECT_STREQ(narrow, "");
  EXPECT_EQ(WCHARS_TO_UTF8(nullptr, 0, narrow, 3), 0u);
}

}  // namespace
