#ifndef CASTLANE_BASE_STRING_NUMBER_CONVERSIONS_H
#define CASTLANE_BASE_STRING_NUMBER_CONVERSIONS_H

#include <string>
#include <string_view>

namespace base {

// Decimal parsing. The output is always written: 0 when no digit was read, the value of the
// digits before the first non-digit, or the range limit on overflow. The result is true only
// when the whole input is one decimal number without surrounding whitespace.
bool stringToInt(std::string_view input, int* output);
bool stringToInt(std::u16string_view input, int* output);
bool stringToUint(std::string_view input, unsigned int* output);
bool stringToUint(std::u16string_view input, unsigned int* output);
bool stringToChar(std::string_view input, signed char* output);
bool stringToChar(std::u16string_view input, signed char* output);
bool stringToShort(std::string_view input, short* output);
bool stringToShort(std::u16string_view input, short* output);
bool stringToUChar(std::string_view input, unsigned char* output);
bool stringToUChar(std::u16string_view input, unsigned char* output);
bool stringToUShort(std::string_view input, unsigned short* output);
bool stringToUShort(std::u16string_view input, unsigned short* output);
bool stringToInt64(std::string_view input, long long* output);
bool stringToInt64(std::u16string_view input, long long* output);
bool stringToUint64(std::string_view input, unsigned long* output);
bool stringToUint64(std::u16string_view input, unsigned long* output);
bool stringToULong(std::string_view input, unsigned long* output);
bool stringToULong(std::u16string_view input, unsigned long* output);
bool stringToULong64(std::string_view input, unsigned long long* output);
bool stringToULong64(std::u16string_view input, unsigned long long* output);

// Shortest decimal form: "-" before negative values, no "+", no leading zeros.
std::string numberToString(int value);
std::string numberToString(unsigned int value);
std::string numberToString(long value);
std::string numberToString(signed char value);
std::string numberToString(short value);
std::string numberToString(unsigned char value);
std::string numberToString(unsigned short value);
std::string numberToString(unsigned long value);
std::string numberToString(long long value);
std::string numberToString(unsigned long long value);

std::u16string numberToString16(int value);
std::u16string numberToString16(unsigned int value);
std::u16string numberToString16(long value);
std::u16string numberToString16(signed char value);
std::u16string numberToString16(short value);
std::u16string numberToString16(unsigned char value);
std::u16string numberToString16(unsigned short value);
std::u16string numberToString16(unsigned long value);
std::u16string numberToString16(long long value);
std::u16string numberToString16(unsigned long long value);

}  // namespace base

#endif  // CASTLANE_BASE_STRING_NUMBER_CONVERSIONS_H
