#include "base/string_number_conversions.h"

#include <cctype>
#include <cwctype>
#include <limits>
#include <type_traits>

namespace base {

namespace {

bool isSpace(char unit) {
  return std::isspace(static_cast<unsigned char>(unit)) != 0;
}

bool isSpace(char16_t unit) {
  return unit < 128 ? std::isspace(static_cast<int>(unit)) != 0
                    : std::iswspace(static_cast<std::wint_t>(unit)) != 0;
}

// Reads one decimal number in the range of Number. Leading whitespace is skipped but makes
// the result false; the output tracks the value read so far and clamps on overflow.
template <typename Number, typename Unit>
bool parseDecimal(std::basic_string_view<Unit> input, Number* output) {
  using Limits = std::numeric_limits<Number>;
  *output = 0;

  auto position = input.begin();
  const auto end = input.end();
  bool valid = true;
  while (position != end && isSpace(*position)) {
    valid = false;
    ++position;
  }
  if (position == end) {
    return false;
  }

  bool negative = false;
  if (*position == '-') {
    if constexpr (!Limits::is_signed) {
      return false;
    }
    negative = true;
    ++position;
  } else if (*position == '+') {
    ++position;
  }
  if (position == end || *position < '0' || *position > '9') {
    return false;
  }

  Number value = 0;
  for (; position != end; ++position) {
    if (*position < '0' || *position > '9') {
      return false;
    }
    const Number digit = static_cast<Number>(*position - '0');
    if (negative) {
      // Accumulating downwards reaches the minimum, which has no positive counterpart.
      constexpr Number kLastStep = Limits::min() / 10;
      constexpr Number kLastDigit = static_cast<Number>(-(Limits::min() % 10));
      if (value < kLastStep || (value == kLastStep && digit > kLastDigit)) {
        *output = Limits::min();
        return false;
      }
      value = static_cast<Number>(value * 10 - digit);
    } else {
      constexpr Number kLastStep = Limits::max() / 10;
      constexpr Number kLastDigit = Limits::max() % 10;
      if (value > kLastStep || (value == kLastStep && digit > kLastDigit)) {
        *output = Limits::max();
        return false;
      }
      value = static_cast<Number>(value * 10 + digit);
    }
    *output = value;
  }
  return valid;
}

template <typename Number>
std::string formatDecimal(Number value) {
  // Digits are taken from the magnitude as unsigned, so each type's minimum prints exactly.
  using Unsigned = std::make_unsigned_t<Number>;
  const bool negative = value < 0;
  Unsigned magnitude = negative ? static_cast<Unsigned>(Unsigned(0) - static_cast<Unsigned>(value))
                                : static_cast<Unsigned>(value);
  char buffer[24];  // the digits of any 64-bit value and a sign
  char* const end = buffer + sizeof(buffer);
  char* first = end;
  do {
    *--first = static_cast<char>('0' + magnitude % 10);
    magnitude = static_cast<Unsigned>(magnitude / 10);
  } while (magnitude != 0);
  if (negative) {
    *--first = '-';
  }
  return std::string(first, end);
}

template <typename Number>
std::u16string formatDecimal16(Number value) {
  const std::string narrow = formatDecimal(value);
  return std::u16string(narrow.begin(), narrow.end());
}

}  // namespace

#define BASE_DEFINE_STRING_TO(Name, Number)                              \
  bool Name(std::string_view input, Number* output) {                    \
    return parseDecimal<Number, char>(input, output);                    \
  }                                                                      \
  bool Name(std::u16string_view input, Number* output) {                 \
    return parseDecimal<Number, char16_t>(input, output);                \
  }

BASE_DEFINE_STRING_TO(stringToInt, int)
BASE_DEFINE_STRING_TO(stringToUint, unsigned int)
BASE_DEFINE_STRING_TO(stringToChar, signed char)
BASE_DEFINE_STRING_TO(stringToShort, short)
BASE_DEFINE_STRING_TO(stringToUChar, unsigned char)
BASE_DEFINE_STRING_TO(stringToUShort, unsigned short)
BASE_DEFINE_STRING_TO(stringToInt64, long long)
BASE_DEFINE_STRING_TO(stringToUint64, unsigned long)
BASE_DEFINE_STRING_TO(stringToULong64, unsigned long long)
#undef BASE_DEFINE_STRING_TO

bool stringToULong(std::string_view input, unsigned long* output) {
  return stringToUint64(input, output);
}

bool stringToULong(std::u16string_view input, unsigned long* output) {
  return stringToUint64(input, output);
}

#define BASE_DEFINE_NUMBER_TO_STRING(Number)                                          \
  std::string numberToString(Number value) { return formatDecimal(value); }           \
  std::u16string numberToString16(Number value) { return formatDecimal16(value); }

BASE_DEFINE_NUMBER_TO_STRING(int)
BASE_DEFINE_NUMBER_TO_STRING(unsigned int)
BASE_DEFINE_NUMBER_TO_STRING(long)
BASE_DEFINE_NUMBER_TO_STRING(signed char)
BASE_DEFINE_NUMBER_TO_STRING(short)
BASE_DEFINE_NUMBER_TO_STRING(unsigned char)
BASE_DEFINE_NUMBER_TO_STRING(unsigned short)
BASE_DEFINE_NUMBER_TO_STRING(unsigned long)
BASE_DEFINE_NUMBER_TO_STRING(long long)
BASE_DEFINE_NUMBER_TO_STRING(unsigned long long)
#undef BASE_DEFINE_NUMBER_TO_STRING

}  // namespace base
