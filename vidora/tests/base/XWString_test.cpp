// XWString: the XString rules over 32-bit characters, with UTF-8 overloads.
#include "base/XWString.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

#include "base/XString.h"
#include "base/XWStringList.h"

namespace {

std::wstring Text(const XWString& s) {
  return std::wstring(s.ToCString(), s.Size());
}

TEST(XWString, DecodesAndEncodesUtf8) {
  const XWString euro("\xE2\x82\xAC");
  ASSERT_EQ(euro.Size(), 1);
  EXPECT_EQ(euro[0], 0x20AC);
  EXPECT_STREQ(euro.ToString().ToCString(), "\xE2\x82\xAC");
  EXPECT_TRUE(XWString("\xED\xA0\x80").Empty());  // encoded surrogate
  EXPECT_TRUE(XWString("a\xC0\x80").Empty());
  EXPECT_EQ(Text(XWString("abcdef", 3)), L"abc");
  EXPECT_EQ(XWString(static_cast<wchar_t>(0)).Size(), 1);
  EXPECT_EQ(Text(XWString(L"xyz", 2)), L"xy");
  EXPECT_EQ(Text(XString("\xC3\xA9t\xC3\xA9").ToWString()), L"\xE9t\xE9");
}

TEST(XWString, NumbersAndFormat) {
  EXPECT_EQ(Text(XWString(255, true)), L"FF");
  EXPECT_EQ(Text(XWString(2.5f, 2)), L"2.50");
  EXPECT_EQ(Text(XWString::Format("%d", 7)), L"7");
  EXPECT_EQ(XWString::Format("%s", std::string(2000, 'x').c_str()).Size(), 1023);
  bool ok = false;
  EXPECT_EQ(XWString("0.1").ToDouble(&ok), 0.1);  // full double precision
  EXPECT_TRUE(ok);
  EXPECT_EQ(XWString("ff").ToInt32(true, &ok), 255);
  EXPECT_EQ(XWString("1x").ToInt64(false, &ok), 0);
  EXPECT_FALSE(ok);
}

TEST(XWString, TrimComparesWholeCharacters) {
  const wchar_t chars[] = {0x41, 0x120, 0};
  EXPECT_EQ(Text(XWString(chars).TrimEnd(L' ')), std::wstring(chars));
  EXPECT_EQ(Text(XWString(L"  a b  ").Trim(' ')), L"a b");
  EXPECT_EQ(Text(XWString(L"xXax").Trim(L'x', true)), L"a");
}

TEST(XWString, SameRulesAsXString) {
  const XWString abab(L"abab");
  EXPECT_EQ(abab.LastIndexOf(L"ab", 100), 2);
  EXPECT_EQ(abab.LastIndexOf("ab", 2), 0);
  EXPECT_EQ(abab.IndexOf("b", 5), -1);
  EXPECT_EQ(abab.IndexOf(L"b", INT_MAX), -1);
  EXPECT_TRUE(abab.StartWith("AB", true));
  EXPECT_TRUE(abab.EndWith(L"ab"));
  EXPECT_EQ(Text(XWString(L"a///b").Replace(L"//", L"/")), L"a/b");
  EXPECT_EQ(Text(XWString(L"a////b").Replace("//", "/")), L"a//b");
  EXPECT_EQ(Text(XWString(L"abc").Substring(1)), L"bc");
  EXPECT_EQ(Text(XWString(L"abc").Remove(1, 1)), L"ac");
  EXPECT_EQ(Text(XWString(L"abc").Insert("\xE2\x82\xAC", 99)), L"abc\x20AC");
  EXPECT_EQ(Text(XWString(L"42").PadLeft(5, '0')), L"00042");
  EXPECT_EQ(Text(XWString(L"aB").ToUpper()), L"AB");
  EXPECT_TRUE(XWString(L"abc") != L"abd");
  EXPECT_TRUE(XWString(L"abc") == XWString("abc"));

  const XWStringList parts = XWString(L",a,, ,b,").Split(",", true);
  ASSERT_EQ(parts.Count(), 2);
  EXPECT_EQ(Text(parts[0]), L"a");
  EXPECT_EQ(Text(parts.Join(XWString(L"+"))), L"a+b");
  EXPECT_EQ(XWString(L",a,,b,").Split(L",").Count(), 5);

  XWString source(L"moved");
  XWString target(std::move(source));
  EXPECT_EQ(Text(target), L"moved");
  EXPECT_TRUE(source.Empty());  // NOLINT(bugprone-use-after-move): the source is defined empty
}

}  // namespace
