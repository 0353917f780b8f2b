#include <gtest/gtest.h>

#include <climits>
#include <string>

#include "base/string_number_conversions.h"

namespace {

TEST(StringToNumberTest, IntEdgeCases) {
  struct Case {
    const char* input;
    int value;
    bool valid;
  };
  const Case cases[] = {
      {"42", 42, true},
      {" 42", 42, false},  // leading whitespace is skipped but not accepted
      {"42 ", 42, false},
      {"4x2", 4, false},
      {"-", 0, false},
      {"+", 0, false},
      {"", 0, false},
      {" \t", 0, false},
      {"+7", 7, true},
      {"-0", 0, true},
      {"2147483647", INT_MAX, true},
      {"2147483648", INT_MAX, false},
      {"-2147483648", INT_MIN, true},
      {"-2147483649", INT_MIN, false},
      {"99999999999", INT_MAX, false},
      {"0x10", 0, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.input);
    int value = -99;
    EXPECT_EQ(base::stringToInt(c.input, &value), c.valid);
    EXPECT_EQ(value, c.value);

    const std::string narrow(c.input);
    const std::u16string wide(narrow.begin(), narrow.end());
    int wideValue = -99;
    EXPECT_EQ(base::stringToInt(wide, &wideValue), c.valid);
    EXPECT_EQ(wideValue, c.value);
  }
}

TEST(StringToNumberTest, RangesOfTheOtherTypes) {
  unsigned int uintValue = 9;
  EXPECT_FALSE(base::stringToUint("-0", &uintValue));  // no sign for unsigned types
  EXPECT_EQ(uintValue, 0u);
  EXPECT_TRUE(base::stringToUint("4294967295", &uintValue));
  EXPECT_EQ(uintValue, 4294967295u);

  unsigned char ucharValue = 0;
  EXPECT_FALSE(base::stringToUChar("256", &ucharValue));
  EXPECT_EQ(ucharValue, 255);

  signed char charValue = 0;
  EXPECT_TRUE(base::stringToChar("-128", &charValue));
  EXPECT_EQ(charValue, -128);
  EXPECT_FALSE(base::stringToChar("128", &charValue));
  EXPECT_EQ(charValue, 127);

  short shortValue = 0;
  EXPECT_FALSE(base::stringToShort("-32769", &shortValue));
  EXPECT_EQ(shortValue, -32768);

  unsigned short ushortValue = 0;
  EXPECT_TRUE(base::stringToUShort(u"65535", &ushortValue));
  EXPECT_EQ(ushortValue, 65535);

  long long int64Value = 0;
  EXPECT_TRUE(base::stringToInt64("-9223372036854775808", &int64Value));
  EXPECT_EQ(int64Value, LLONG_MIN);
  EXPECT_FALSE(base::stringToInt64("9223372036854775808", &int64Value));
  EXPECT_EQ(int64Value, LLONG_MAX);

  unsigned long ulongValue = 0;
  EXPECT_TRUE(base::stringToUint64("18446744073709551615", &ulongValue));
  EXPECT_EQ(ulongValue, ULONG_MAX);
  EXPECT_FALSE(base::stringToULong("18446744073709551616", &ulongValue));
  EXPECT_EQ(ulongValue, ULONG_MAX);

  unsigned long long ulonglongValue = 0;
  EXPECT_TRUE(base::stringToULong64(u"+18446744073709551615", &ulonglongValue));
  EXPECT_EQ(ulonglongValue, ULLONG_MAX);
}

TEST(NumberToStringTest, ShortestDecimalForm) {
  EXPECT_EQ(base::numberToString(LLONG_MIN), "-9223372036854775808");
  EXPECT_EQ(base::numberToString(0), "0");
  EXPECT_EQ(base::numberToString(static_cast<signed char>(-128)), "-128");
  EXPECT_EQ(base::numberToString(static_cast<unsigned char>(255)), "255");
  EXPECT_EQ(base::numberToString(ULLONG_MAX), "18446744073709551615");
  EXPECT_EQ(base::numberToString16(0), u"0");
  EXPECT_EQ(base::numberToString16(INT_MIN), u"-2147483648");
}

}  // namespace
