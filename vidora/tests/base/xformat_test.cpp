// The library's own formatter, including its deliberate differences from printf.
#include "base/xformat.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

namespace {

template <typename... Args>
std::string Format(const char* format, Args... args) {
  char buffer[256];
  xsnprintf(buffer, sizeof buffer, format, args...);
  return buffer;
}

TEST(XFormat, CutsTextAndReturnsFullLength) {
  char buffer[8] = "zzzzzzz";
  EXPECT_EQ(xsnprintf(buffer, 5, "%d", 123456), 6);
  EXPECT_STREQ(buffer, "1234");

  char untouched[4] = "abc";
  EXPECT_EQ(xsnprintf(untouched, 0, "%d", 123456), 6);
  EXPECT_STREQ(untouched, "abc");
  EXPECT_EQ(xsnprintf(nullptr, 0, "%d", 123456), 6);
  EXPECT_EQ(xsnprintf(nullptr, 100, "%s-%s", "ab", "cd"), 5);

  char big[32];
  EXPECT_EQ(xsprintf(big, "%s=%d", "n", 42), 4);
  EXPECT_STREQ(big, "n=42");
}

struct IntegerCase {
  const char* format;
  long long value;
  const char* expected;
};

TEST(XFormat, Integers) {
  const IntegerCase cases[] = {
      {"%d", -42, "-42"},
      {"%5d", 42, "   42"},
      {"%-5d|", 42, "42   |"},
      {"%05d", -42, "-0042"},
      {"%+d", 7, "+7"},
      {"% d", 7, " 7"},
      {"%.3d", 7, "007"},
      {"%08.3d", 7, "     007"},  // a precision cancels the 0 flag
      {"%.0d", 0, ""},
      {"%u", -1, "4294967295"},
      {"%+u", 5, "5"},  // + applies to d and i only
      {"%x", 255, "ff"},
      {"%X", 255, "FF"},
      {"%#x", 255, "0xff"},
      {"%#X", 255, "0XFF"},
      {"%#x", 0, "0"},
      {"%#o", 8, "010"},
      {"%#o", 0, "0"},
      {"%b", 5, "101"},
      {"%#b", 5, "0b101"},
      {"%#010x", 255, "0x000000ff"},
      {"%hhd", 0x1ff, "-1"},
      {"%hd", 0x18000, "-32768"},
      {"%hhu", 0x1ff, "255"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Format(c.format, static_cast<int>(c.value)), c.expected) << c.format;
  }
  EXPECT_EQ(Format("%lld", std::numeric_limits<long long>::min()), "-9223372036854775808");
  EXPECT_EQ(Format("%lu", 18446744073709551615ull), "18446744073709551615");
  EXPECT_EQ(Format("%zu", static_cast<size_t>(1) << 40), "1099511627776");
  EXPECT_EQ(Format("%jd", static_cast<long long>(-5)), "-5");
}

TEST(XFormat, WidthAndPrecisionFromArguments) {
  EXPECT_EQ(Format("%*d", 4, 7), "   7");
  EXPECT_EQ(Format("%*d|", -4, 7), "7   |");  // a negative width left-justifies
  EXPECT_EQ(Format("%.*s", 1, "ab"), "a");
  EXPECT_EQ(Format("%.*d", -1, 0), "");  // a negative precision counts as 0
  EXPECT_EQ(Format("%.*f", -3, 2.5), "2");
}

TEST(XFormat, WorkAreaKeepsLowOrderCharacters) {
  // A number is built in 32 characters; the precision zeros beyond that are dropped.
  EXPECT_EQ(Format("%.40d", 5), std::string(31, '0') + "5");
  // Space padding is not limited.
  EXPECT_EQ(Format("%40d", 5), std::string(39, ' ') + "5");
}

TEST(XFormat, CharactersStringsPointersAndUnknowns) {
  EXPECT_EQ(Format("%c", 0x141), "A");
  EXPECT_EQ(Format("%lc", 0x142), "B");
  EXPECT_EQ(Format("%3c|", 'x'), "  x|");
  EXPECT_EQ(Format("%5s", "ab"), "   ab");
  EXPECT_EQ(Format("%-5s|", "ab"), "ab   |");
  EXPECT_EQ(Format("%.1s", "ab"), "a");
  EXPECT_EQ(Format("%ls", "ab"), "ab");
  EXPECT_EQ(Format("%s", static_cast<const char*>(nullptr)), "(null)");
  EXPECT_EQ(Format("%p", static_cast<void*>(nullptr)), "0000000000000000");
  EXPECT_EQ(Format("%p", reinterpret_cast<void*>(0xabcdef)), "0000000000ABCDEF");
  EXPECT_EQ(Format("%q"), "q");
  EXPECT_EQ(Format("%Lf"), "Lf");  // L is no length modifier
  EXPECT_EQ(Format("100%%"), "100%");
  EXPECT_EQ(Format("end %"), "end ");  // a lone % ends the text, nothing past it is read
}

struct FloatCase {
  const char* format;
  double value;
  const char* expected;
};

TEST(XFormat, FloatingPoint) {
  const FloatCase cases[] = {
      {"%f", 1.5, "1.500000"},
      {"%f", -0.25, "-0.250000"},
      {"%.12f", 0.1, "0.100000000000"},  // 9 rounded digits, then zeros
      {"%f", 2000000000.0, "2.000000e+09"},  // above 1e9: exponential
      {"%.2f", 0.125, "0.12"},  // an exact half keeps an even fraction
      {"%.2f", 0.375, "0.38"},  // and rounds an odd one up
      {"%.0f", 1.5, "2"},
      {"%.0f", 2.5, "2"},
      {"%.0f", 0.5, "0"},
      {"%.0f", 0.7, "1"},
      {"%.1f", 9.96, "10.0"},
      {"%8.3f", 3.14159, "   3.142"},
      {"%-8.2f|", 3.14159, "3.14    |"},
      {"%08.2f", -3.14159, "-0003.14"},
      {"%+.1f", 2.0, "+2.0"},
      {"%F", 1.0, "1.000000"},
      {"%e", 12345.678, "1.234568e+04"},
      {"%E", 1e-100, "1.000000E-100"},
      {"%.2e", 0.0, "0.00e+00"},
      {"%.1e", 9.96, "1.0e+01"},  // rounding to 10 moves the exponent
      {"%12.2e", 1234.0, "    1.23e+03"},
      {"%-12.2e|", 1234.0, "1.23e+03    |"},
      {"%g", 0.5, "0.500000"},  // trailing zeros stay
      {"%g", 100000.0, "100000"},
      {"%g", 1e7, "1.000000e+07"},
      {"%.3g", 1e7, "1.00e+07"},
      {"%g", 1e-5, "1.000000e-05"},
      {"%g", 0.0001, "0.000100000"},
      {"%G", 1e7, "1.000000E+07"},
      {"%g", 0.0, "0.00000"},
      {"%llf", 2.5, "2.500000"},  // the length modifier does not change %f
  };
  for (const auto& c : cases) EXPECT_EQ(Format(c.format, c.value), c.expected) << c.format;
}

TEST(XFormat, SpecialValuesAreLowerCaseAndSpacePadded) {
  const double inf = std::numeric_limits<double>::infinity();
  EXPECT_EQ(Format("%f", std::nan("")), "nan");
  EXPECT_EQ(Format("%F", inf), "inf");
  EXPECT_EQ(Format("%+f", inf), "+inf");
  EXPECT_EQ(Format("%E", -inf), "-inf");
  EXPECT_EQ(Format("%06f", inf), "   inf");
  EXPECT_EQ(Format("%-5g|", std::nan("")), "nan  |");
}

}  // namespace
