#include <gtest/gtest.h>

#include <string>

#include "base/utf_string_conversions.h"

namespace {

TEST(UtfConversionTest, Utf8ToUtf16) {
  struct Case {
    std::string input;
    std::u16string expected;
    bool valid;
  };
  const Case cases[] = {
      {"", u"", true},
      {"\xE4\xBD\xA0", u"\u4F60", true},
      {"\xEF\xBB\xBF\x41", u"\uFEFF\u0041", true},  // a byte-order mark is kept as text
      {"\xF0\x9F\x98\x80", u"\U0001F600", true},
      {std::string("\xC0\x80", 2), u"", false},  // overlong
      {"\xE0\x80\xAF", u"", false},               // overlong three-byte form
      {"\xED\xA0\x80", u"", false},               // encoded surrogate
      {"a\xE4\xBD", u"", false},                  // cut off
      {"\x80", u"", false},                       // stray continuation
      {"\xF4\x90\x80\x80", u"", false},           // above U+10FFFF
      {"\xF5\x80\x80\x80", u"", false},
      {"\xC1\xBF", u"", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.input));
    std::u16string output = u"previous";
    EXPECT_EQ(base::utf8ToUtf16(c.input, &output), c.valid);
    EXPECT_EQ(output, c.expected);
    EXPECT_EQ(base::utf16FromUtf8(c.input), c.expected);
    EXPECT_EQ(base::utf16FromLocal8Bit(c.input), c.expected);
  }
}

TEST(UtfConversionTest, Utf16AndWideToUtf8) {
  EXPECT_EQ(base::utf8FromUtf16(u"\U0001F600"), "\xF0\x9F\x98\x80");
  EXPECT_EQ(base::utf8FromUtf16(std::u16string(1, char16_t(0xD800))), "");
  EXPECT_EQ(base::utf8FromUtf16(std::u16string(1, char16_t(0xDC00)) + u"a"), "");
  std::string output = "previous";
  EXPECT_FALSE(base::utf16ToLocal8Bit(std::u16string(1, char16_t(0xDBFF)), &output));
  EXPECT_EQ(output, "");

  EXPECT_EQ(base::utf8FromWide(std::wstring(1, wchar_t(0x110000))), "");
  EXPECT_EQ(base::utf8FromWide(std::wstring(1, wchar_t(0xD800))), "");
  EXPECT_EQ(base::utf8FromWide(L"\u00E4"), "\xC3\xA4");
  EXPECT_EQ(base::wideFromUtf8("\xF0\x9F\x98\x80"), std::wstring(1, wchar_t(0x1F600)));
  EXPECT_EQ(base::wideFromLocal8Bit("\xFF"), L"");
}

TEST(UtfConversionTest, WideAndUtf16ThroughUtf8) {
  EXPECT_EQ(base::wideFromUtf16(u"\U0001F600x"), std::wstring(L"\U0001F600x"));
  EXPECT_EQ(base::utf16FromWide(L"\U0001F600"), u"\U0001F600");

  // A failed first step leaves the output as it was.
  std::wstring wide = L"kept";
  EXPECT_FALSE(base::utf16ToWide(std::u16string(1, char16_t(0xD800)), &wide));
  EXPECT_EQ(wide, L"kept");
  std::u16string utf16 = u"kept";
  EXPECT_FALSE(base::wideToUtf16(std::wstring(1, wchar_t(0x110000)), &utf16));
  EXPECT_EQ(utf16, u"kept");
}

TEST(UtfConversionTest, AsciiConversionsDoNotValidate) {
  EXPECT_EQ(base::asciiFromUtf16(u"\u0141"), "A");
  EXPECT_EQ(base::asciiFromWide(L"\u0142b"), "Bb");
  EXPECT_EQ(base::utf16FromAscii("\xE4"), std::u16string(1, char16_t(0xFFE4)));
  EXPECT_EQ(base::wideFromAscii("a\xE4"), std::wstring({L'a', static_cast<wchar_t>(-28)}));
}

}  // namespace
