// XString, XStringList and XArray: the rules other code of the library relies on.
#include "base/XString.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

#include "base/XByteArray.h"
#include "base/XPath.h"
#include "base/XPrint.h"
#include "base/XStringList.h"
#include "base/XWString.h"

namespace {

std::vector<std::string> Parts(const XStringList& list) {
  std::vector<std::string> parts;
  for (const XString& part : list) parts.emplace_back(part.ToCString(), part.Size());
  return parts;
}

std::string Text(const XString& s) {
  return std::string(s.ToCString(), s.Size());
}

TEST(XArray, GrowsInPowersOfTwoAndKeepsExtraSlot) {
  XArray<int> numbers;
  EXPECT_EQ(numbers.Capacity(), 0);
  const int items[] = {1, 2, 3};
  numbers.Append(items, 3);
  EXPECT_EQ(numbers.Capacity(), 4);
  numbers.Insert(1, items, 2);
  EXPECT_EQ(numbers.Count(), 5);
  EXPECT_EQ(numbers.Capacity(), 8);
  EXPECT_EQ((std::vector<int>(numbers.Data(), numbers.Data() + 5)),
            (std::vector<int>{1, 1, 2, 2, 3}));
  numbers.Reserve(2, true);
  EXPECT_EQ(numbers.Count(), 2);
  EXPECT_EQ(numbers.Capacity(), 2);
  numbers.Reserve(0, false);
  EXPECT_EQ(numbers.Capacity(), 0);
  EXPECT_EQ(numbers.Data(), nullptr);

  XArray<char> text(1);
  text.Append("abcd", 4);  // 4 + 1 extra needs 8
  EXPECT_EQ(text.Capacity(), 8);
  EXPECT_EQ(text[4], '\0');
  text.Remove(1, 2);
  EXPECT_EQ(std::string(text.Data()), "ad");
}

TEST(XString, Constructors) {
  EXPECT_EQ(XString().Size(), 0);
  EXPECT_EQ(Text(XString(255, true)), "FF");
  EXPECT_EQ(Text(XString(-1, true)), "FFFFFFFF");
  EXPECT_EQ(Text(XString(-12, false)), "-12");
  EXPECT_EQ(Text(XString(1LL << 40, false)), "1099511627776");
  EXPECT_EQ(Text(XString(2.5f, 2)), "2.50");
  EXPECT_EQ(Text(XString(2.5, -1)), "2.500000");
  EXPECT_EQ(Text(XString(0.125, 2)), "0.12");
  EXPECT_EQ(XString("a\0b", 3).Size(), 3);
  EXPECT_EQ(Text(XString(L"\x20AC")), "\xE2\x82\xAC");
  EXPECT_TRUE(XString(L"a\xD800").Empty());
  EXPECT_TRUE(XString(static_cast<wchar_t>(0)).Empty());
  EXPECT_EQ(Text(XString(static_cast<wchar_t>(0xE9))), "\xC3\xA9");
  EXPECT_EQ(Text(XString::Format("%s-%03d", "id", 7)), "id-007");
  EXPECT_EQ(XString::Format("%s", std::string(2000, 'x').c_str()).Size(), 1023);

  XString source("moved");
  XString target(std::move(source));
  EXPECT_EQ(Text(target), "moved");
  EXPECT_TRUE(source.Empty());  // NOLINT(bugprone-use-after-move): the source is defined empty
  EXPECT_STREQ(source.ToCString(), "");
}

TEST(XString, AppendAndCompare) {
  XString s("ab");
  s += "cd";
  s << "ef";
  s += s;
  EXPECT_EQ(Text(s), "abcdefabcdef");
  EXPECT_EQ(Text(XString("x") + "y"), "xy");
  EXPECT_FALSE(XString("abc") == "abd");
  EXPECT_TRUE(XString("abc") != "abcd");
  EXPECT_TRUE(XString("abc") == XString("abc"));

  XString copy;
  XString source("text");
  source.ToCString(&copy);
  EXPECT_EQ(Text(copy), "text");
  const XByteArray bytes = source.ToByteArray();
  EXPECT_EQ(bytes.Count(), 4);
  EXPECT_EQ(bytes.Extra(), 0);
  EXPECT_EQ(bytes.Capacity(), 4);
  EXPECT_EQ(Text(XString(bytes)), "text");
}

TEST(XString, Parses) {
  const struct {
    const char* text;
    bool hex;
    int value;
    bool ok;
  } cases[] = {
      {"42", false, 42, true},
      {" -7", false, -7, true},
      {"12a", false, 0, false},
      {"", false, 0, true},
      {"ff", true, 255, true},
      {"0x1F", true, 31, true},
      {"4294967297", false, 1, true},  // the low 32 bits of the 64-bit value
  };
  for (const auto& c : cases) {
    bool ok = !c.ok;
    EXPECT_EQ(XString(c.text).ToInt32(c.hex, &ok), c.value) << c.text;
    EXPECT_EQ(ok, c.ok) << c.text;
  }
  bool ok = false;
  EXPECT_EQ(XString("99999999999999999999").ToInt64(false, &ok), INT64_MAX);
  EXPECT_TRUE(ok);
  EXPECT_DOUBLE_EQ(XString("0.1").ToDouble(&ok), 0.1);
  EXPECT_TRUE(ok);
  EXPECT_FLOAT_EQ(XString("2.5").ToSingle(&ok), 2.5f);
  EXPECT_EQ(XString("2.5x").ToDouble(&ok), 0.0);
  EXPECT_FALSE(ok);
}

TEST(XString, CaseAndTrim) {
  EXPECT_EQ(Text(XString("aB\xC3\xA9z").ToUpper()), "AB\xC3\xA9Z");
  EXPECT_EQ(Text(XString("aB").ToLower()), "ab");
  EXPECT_EQ(Text(XString("xxaxx").TrimBegin('x')), "axx");
  EXPECT_EQ(Text(XString("xxaxx").TrimEnd('x')), "xxa");
  EXPECT_EQ(Text(XString("xXaXx").Trim('x', true)), "a");
  EXPECT_EQ(Text(XString("xXaXx").Trim('x', false)), "XaX");
  EXPECT_EQ(Text(XString("   ").Trim()), "");
}

TEST(XString, Searches) {
  const XString abc("abc");
  EXPECT_EQ(abc.IndexOf("b", 5), -1);
  EXPECT_EQ(abc.IndexOf("b", -3), 1);
  EXPECT_EQ(abc.IndexOf("", 2), 2);
  EXPECT_EQ(abc.IndexOf("", 4), -1);
  EXPECT_EQ(abc.IndexOf("B", 0, true), 1);
  EXPECT_EQ(abc.IndexOf("cd"), -1);
  EXPECT_EQ(abc.IndexOf("b", INT_MAX), -1);  // a far start does not wrap around
  EXPECT_EQ(abc.IndexOf("", INT_MAX), -1);
  const XString abab("abab");
  EXPECT_EQ(abab.LastIndexOf("ab", 100), 2);
  EXPECT_EQ(abab.LastIndexOf("ab", 2), 0);
  EXPECT_EQ(abab.LastIndexOf("ab", -2), -1);
  EXPECT_EQ(abab.LastIndexOf("", 100), 4);
  EXPECT_EQ(abab.LastIndexOf("AB", 100, true), 2);
  EXPECT_TRUE(abc.StartWith(""));
  EXPECT_TRUE(abc.StartWith("AB", true));
  EXPECT_FALSE(abc.StartWith("abcd"));
  EXPECT_TRUE(abc.EndWith("bc"));
  EXPECT_FALSE(abc.EndWith("BC"));
}

TEST(XString, EditingClampsPositions) {
  const XString abc("abc");
  EXPECT_EQ(Text(abc.Substring(1, XString::kToEnd)), "bc");
  EXPECT_EQ(Text(abc.Substring(-1, 2)), "ab");
  EXPECT_EQ(Text(abc.Substring(3, 1)), "");
  EXPECT_EQ(Text(abc.Substring(1, -1)), "");
  EXPECT_EQ(Text(abc.Remove(1, 1)), "ac");
  EXPECT_EQ(Text(abc.Remove(1, 99)), "a");
  EXPECT_EQ(Text(abc.Remove(5, 1)), "abc");
  EXPECT_EQ(Text(abc.Remove(-2, 1)), "bc");
  EXPECT_EQ(Text(abc.Insert("x", 99)), "abcx");
  EXPECT_EQ(Text(abc.Insert("x", -1)), "xabc");
  EXPECT_EQ(Text(abc.Insert("x", 1)), "axbc");
  EXPECT_EQ(Text(XString("42").PadLeft(5, '0')), "00042");
  EXPECT_EQ(Text(XString("42").PadRight(1, ' ')), "42");
  EXPECT_EQ(Text(XString("42").PadRight(4, '.')), "42..");
}

TEST(XString, ReplaceRestartsAfterInsertedTotal) {
  const struct {
    const char* text;
    const char* oldText;
    const char* newText;
    bool ignoreCase;
    const char* expected;
  } cases[] = {
      {"a///b", "//", "/", false, "a/b"},
      {"a////b", "//", "/", false, "a//b"},
      {"a\\b\\c", "\\", "/", false, "a/b/c"},
      {"aXbxc", "x", "-", true, "a-b-c"},
      {"aXbxc", "x", "-", false, "aXb-c"},
      {"aaa", "a", "aa", false, "aaaaaa"},
      {"abc", "", "z", false, "abc"},
      {"abc", "b", "", false, "ac"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Text(XString(c.text).Replace(c.oldText, c.newText, c.ignoreCase)), c.expected)
        << c.text << " " << c.oldText;
  }
}

TEST(XString, Split) {
  using V = std::vector<std::string>;
  EXPECT_EQ(Parts(XString(",a,,b,").Split(",", false)), (V{"", "a", "", "b", ""}));
  EXPECT_EQ(Parts(XString(",a,,b,").Split(",", true)), (V{"a", "b"}));
  EXPECT_EQ(Parts(XString("a,  ,b").Split(",", true)), (V{"a", "b"}));
  EXPECT_EQ(Parts(XString("").Split(",", false)), (V{""}));
  EXPECT_EQ(Parts(XString("").Split(",", true)), V{});
  EXPECT_EQ(Parts(XString("a::b").Split("::", false)), (V{"a", "b"}));
  EXPECT_EQ(Parts(XString("aXb").Split("x", false)), (V{"aXb"}));  // byte for byte
  EXPECT_EQ(Parts(XString("ab").Split("", false)), (V{"ab"}));
}

TEST(XPrint, WritesValuesToStandardOutput) {
  testing::internal::CaptureStdout();
  XPrint out;
  out << "n=" << 42 << " " << 7LL << " " << 2.5 << " " << 1.5f << out;
  out << XString("s") << XWString(L"\x20AC") << L"w" << XPath("/a//b") << out;
  EXPECT_EQ(testing::internal::GetCapturedStdout(),
            "n=42 7 2.500000 1.500000\ns\xE2\x82\xACw/a/b\n");
}

TEST(XStringList, EditAndJoin) {
  XStringList list;
  EXPECT_EQ(Text(list.Join(", ")), "");
  list.Append("b");
  list.Prepend("a");
  list.Append("e");
  const XString middle[] = {"c", "d"};
  EXPECT_TRUE(list.Insert(2, middle, 2));
  EXPECT_FALSE(list.Insert(9, middle, 2));
  EXPECT_EQ(Text(list.Join(", ")), "a, b, c, d, e");
  EXPECT_TRUE(list.RemoveAt(1, 3));
  EXPECT_FALSE(list.RemoveAt(1, 3));
  EXPECT_FALSE(list.RemoveAt(1, INT_MAX));
  EXPECT_EQ(Text(list.Join("")), "ae");
  EXPECT_EQ(Text(list[1]), "e");
  list.Clear();
  EXPECT_EQ(list.Count(), 0);
}

}  // namespace
