#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/string_printf.h"
#include "base/string_util.h"

namespace {

TEST(StringUtilTest, Utf8StructureCheck) {
  struct Case {
    std::string text;
    bool valid;
  };
  const Case cases[] = {
      {"", true},
      {"plain", true},
      {"\xE4\xBD\xA0", true},
      {std::string("\xC0\x80", 2), true},  // overlong forms are not rejected
      {"\xED\xA0\x80", true},              // nor surrogates
      {"\x80", false},
      {"a\xE2\x82", false},
      {"\xFE", false},
      {"\xF8\x88\x80\x80\x80", true},  // five-byte form is structurally fine
      {"\xE4\x41\xA0", false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(base::isStringUTF8(c.text), c.valid) << testing::PrintToString(c.text);
  }
}

TEST(StringUtilTest, AsciiCheckFindsAHighBitAnywhere) {
  // Long enough for the head, several whole blocks and a tail, at every alignment.
  const std::string ascii(700, 'a');
  const std::u16string ascii16(700, u'a');
  EXPECT_TRUE(base::isStringASCII(ascii));
  EXPECT_TRUE(base::isStringASCII(ascii16));
  EXPECT_TRUE(base::isStringASCII(std::string_view()));
  for (std::size_t offset = 0; offset < 9; ++offset) {
    for (const std::size_t position : {0u, 5u, 130u, 300u, 640u, 689u}) {
      std::string text = ascii;
      text[offset + position] = '\x80';
      EXPECT_FALSE(base::isStringASCII(std::string_view(text).substr(offset))) << position;
      std::u16string text16 = ascii16;
      text16[offset + position] = u'\u0100';
      EXPECT_FALSE(base::isStringASCII(std::u16string_view(text16).substr(offset))) << position;
    }
  }
}

TEST(StringUtilTest, CaseInsensitiveComparison) {
  EXPECT_EQ(base::compareCaseInsensitiveASCII("abc", "ABD"), -1);
  EXPECT_EQ(base::compareCaseInsensitiveASCII("ab", "AB"), 0);
  EXPECT_EQ(base::compareCaseInsensitiveASCII("ab", "abc"), -1);
  EXPECT_EQ(base::compareCaseInsensitiveASCII("abc", "ab"), 1);
  EXPECT_EQ(base::compareCaseInsensitiveASCII("\xE4", "a"), -1);  // bytes compare signed
  EXPECT_EQ(base::compareCaseInsensitiveASCII(u"\u00E4", u"a"), 1);  // UTF-16 unsigned
  EXPECT_EQ(base::compareCaseInsensitive(u"Hello", u"hELLO"), 0);
  EXPECT_TRUE(base::startsWith("abc", ""));
  EXPECT_FALSE(base::startsWith("ab", "abc"));
  EXPECT_TRUE(base::endsWith(u"abc", u"bc"));
  EXPECT_FALSE(base::endsWith("abc", "BC"));
}

TEST(StringUtilTest, TrimmingReportsWhatWasTrimmed) {
  struct Case {
    const char* input;
    base::TrimPositions positions;
    const char* kept;
    base::TrimPositions trimmed;
  };
  const Case cases[] = {
      {"  x ", base::TRIM_LEADING, "x ", base::TRIM_LEADING},
      {"  x ", base::TRIM_TRAILING, "  x", base::TRIM_TRAILING},
      {"\t x \n", base::TRIM_ALL, "x", base::TRIM_ALL},
      {"   ", base::TRIM_ALL, "", base::TRIM_ALL},
      {"   ", base::TRIM_LEADING, "", base::TRIM_LEADING},
      {"", base::TRIM_ALL, "", base::TRIM_NONE},
      {"x", base::TRIM_ALL, "x", base::TRIM_NONE},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.input);
    std::string output = "previous";
    EXPECT_EQ(base::trimWhitespaceASCII(c.input, c.positions, &output), c.trimmed);
    EXPECT_EQ(output, c.kept);
    EXPECT_EQ(base::trimWhitespaceASCII(c.input, c.positions), c.kept);

    const std::string narrow(c.input);
    std::u16string output16;
    EXPECT_EQ(base::trimWhitespace(std::u16string(narrow.begin(), narrow.end()), c.positions,
                                   &output16),
              c.trimmed);
  }
  EXPECT_EQ(base::trimWhitespace(u"\u3000x\u00A0", base::TRIM_ALL), u"x");

  std::string output;
  EXPECT_TRUE(base::trimString("--x-", "-", &output));
  EXPECT_EQ(output, "x");
  EXPECT_FALSE(base::trimString("x", "", &output));  // an empty set trims nothing
  EXPECT_EQ(base::trimString(u"..x", u".", base::TRIM_TRAILING), u"..x");
}

TEST(StringUtilTest, CollapsingWhitespace) {
  struct Case {
    const char* input;
    bool dropLineBreakRuns;
    const char* expected;
  };
  const Case cases[] = {
      {"  a \t b  ", false, "a b"},
      {"a \n b", false, "a b"},
      {"a \n b", true, "ab"},
      {"a \r\n", true, "a"},
      {" \n\t ", false, ""},
      {"", false, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.input);
    EXPECT_EQ(base::collapseWhitespaceASCII(c.input, c.dropLineBreakRuns), c.expected);
    const std::string narrow(c.input);
    const std::string expected(c.expected);
    EXPECT_EQ(base::collapseWhitespace(std::u16string(narrow.begin(), narrow.end()),
                                       c.dropLineBreakRuns),
              std::u16string(expected.begin(), expected.end()));
  }
  EXPECT_EQ(base::collapseWhitespace(u"a\u2003\u2003b", false), u"a b");
}

TEST(StringUtilTest, LineEndingsRemovalAndCase) {
  EXPECT_EQ(base::replaceCrLfByLf("\r\r\n"), "\r\n");
  EXPECT_EQ(base::replaceCrLfByLf("a\rb"), "a\rb");
  EXPECT_EQ(base::replaceLfByCrLf("\r\n"), "\r\r\n");
  EXPECT_EQ(base::replaceLfByCrLf("a\nb\n"), "a\r\nb\r\n");

  std::string text = "aabb";
  base::removeChars(&text, "ab");  // removals that form a new "ab" remove it too
  EXPECT_EQ(text, "");
  text = "keep";
  base::removeChars(&text, "");
  EXPECT_EQ(text, "keep");
  std::wstring wide = L"x--y--";
  base::removeChars(&wide, L"--");
  EXPECT_EQ(wide, L"xy");

  EXPECT_EQ(base::toLower(u"\u00C4AZaz["), u"\u00C4azaz[");
  EXPECT_EQ(base::toUpperASCII("abc\xE4"), "ABC\xE4");
  EXPECT_EQ(base::toLowerASCII(u"ABC"), u"abc");
}

TEST(StringPrintfTest, FormatsAndReplaces) {
  EXPECT_EQ(base::stringPrintf("%s:%d", "port", 8061), "port:8061");
  EXPECT_EQ(base::stringPrintf("%s", ""), "");
  const std::string longText(5000, 'z');
  EXPECT_EQ(base::stringPrintf("%s", longText.c_str()), longText);
  std::string destination = "old";
  EXPECT_EQ(&base::sStringPrintf(&destination, "%03d", 7), &destination);
  EXPECT_EQ(destination, "007");
  EXPECT_TRUE(base::emptyString().empty());
  EXPECT_EQ(std::string(base::kWhitespaceASCII), "\t\n\v\f\r ");
  EXPECT_EQ(std::u16string(base::kWhitespaceUtf16).size(), 25u);
}

}  // namespace
