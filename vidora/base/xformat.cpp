// The formatting core behind xsprintf, xsnprintf and xvsnprintf.
#include "base/xformat.h"

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <limits>

namespace {

enum Flag : unsigned {
  kLeft = 1u << 0,
  kPlus = 1u << 1,
  kSpace = 1u << 2,
  kZero = 1u << 3,
  kHash = 1u << 4,
  kUpper = 1u << 5,
  kPrecision = 1u << 6,  // a precision was given
  kAdapt = 1u << 7,      // %g: precision counts significant digits
};

enum class Length { kInt, kChar, kShort, kWide };

// One number is built, reversed, in a work area of this many characters.
constexpr size_t kWorkArea = 32;
// Above this magnitude fixed notation switches to exponential notation.
constexpr double kMaxFixed = 1e9;
// Fixed notation rounds to at most this many fractional digits; the rest are zeros.
constexpr unsigned kMaxFractionDigits = 9;
constexpr unsigned kDefaultPrecision = 6;
constexpr double kPowersOfTen[] = {1e0, 1e1, 1e2, 1e3, 1e4, 1e5, 1e6, 1e7, 1e8, 1e9};

// Emits characters one at a time; stores only below size, but counts them all.
class Output {
 public:
  Output(char* buffer, size_t size) : buffer_(buffer), size_(size) {}

  void Put(char c) {
    if (buffer_ && position_ < size_) buffer_[position_] = c;
    ++position_;
  }
  size_t Position() const { return position_; }
  void Terminate() {
    if (buffer_ && size_ > 0) buffer_[position_ < size_ - 1 ? position_ : size_ - 1] = '\0';
  }

 private:
  char* buffer_;
  size_t size_;
  size_t position_ = 0;
};

// Writes a reversed work area, padded with spaces to width.
void PutReversed(Output& out, const char* work, size_t length, unsigned width, unsigned flags) {
  const size_t start = out.Position();
  if (!(flags & kLeft)) {
    for (size_t i = length; i < width; ++i) out.Put(' ');
  }
  while (length) out.Put(work[--length]);
  if (flags & kLeft) {
    while (out.Position() - start < width) out.Put(' ');
  }
}

void PutText(Output& out, const char* text, size_t length, unsigned width, unsigned flags) {
  if (!(flags & kLeft)) {
    for (size_t i = length; i < width; ++i) out.Put(' ');
  }
  for (size_t i = 0; i < length; ++i) out.Put(text[i]);
  if (flags & kLeft) {
    for (size_t i = length; i < width; ++i) out.Put(' ');
  }
}

void FormatInteger(Output& out, uint64_t magnitude, bool negative, unsigned base,
                   unsigned precision, unsigned width, unsigned flags) {
  char work[kWorkArea];
  size_t length = 0;
  auto push = [&](char c) {
    if (length < kWorkArea) work[length++] = c;
  };
  if (flags & (kPrecision | kLeft)) flags &= ~kZero;
  if (magnitude == 0) flags &= ~kHash;

  if (!(magnitude == 0 && (flags & kPrecision) && precision == 0)) {
    const char letter = (flags & kUpper) ? 'A' : 'a';
    do {
      const unsigned digit = static_cast<unsigned>(magnitude % base);
      push(static_cast<char>(digit < 10 ? '0' + digit : letter + digit - 10));
      magnitude /= base;
    } while (magnitude && length < kWorkArea);
  }
  while (length < precision && length < kWorkArea) push('0');

  size_t prefix_length = 0;
  if (flags & kHash) {
    if (base == 16 || base == 2) {
      prefix_length = 2;
    } else if (base == 8 && !(length > 0 && work[length - 1] == '0')) {
      prefix_length = 1;
    }
  }
  const size_t sign_length = (negative || (flags & (kPlus | kSpace))) ? 1 : 0;
  if (flags & kZero) {
    while (length + prefix_length + sign_length < width && length < kWorkArea) push('0');
  }
  if (prefix_length == 2) push(base == 2 ? 'b' : ((flags & kUpper) ? 'X' : 'x'));
  if (prefix_length > 0) push('0');
  if (negative) {
    push('-');
  } else if (flags & kPlus) {
    push('+');
  } else if (flags & kSpace) {
    push(' ');
  }
  PutReversed(out, work, length, width, flags);
}

void FormatExponential(Output& out, double value, unsigned precision, unsigned width,
                       unsigned flags);

// Puts the special values; returns false for a finite value.
bool PutSpecial(Output& out, double value, unsigned width, unsigned flags) {
  flags &= ~kZero;
  if (std::isnan(value)) {
    PutText(out, "nan", 3, width, flags);
  } else if (std::isinf(value) && value < 0) {
    PutText(out, "-inf", 4, width, flags);
  } else if (std::isinf(value)) {
    if (flags & kPlus) {
      PutText(out, "+inf", 4, width, flags);
    } else {
      PutText(out, "inf", 3, width, flags);
    }
  } else {
    return false;
  }
  return true;
}

void FormatFixed(Output& out, double value, unsigned precision, unsigned width, unsigned flags) {
  if (PutSpecial(out, value, width, flags)) return;
  if (value > kMaxFixed || value < -kMaxFixed) {
    FormatExponential(out, value, precision, width, flags);
    return;
  }
  char work[kWorkArea];
  size_t length = 0;
  auto push = [&](char c) {
    if (length < kWorkArea) work[length++] = c;
  };
  const bool negative = value < 0;
  if (negative) value = -value;
  if (!(flags & kPrecision)) precision = kDefaultPrecision;
  while (precision > kMaxFractionDigits && length < kWorkArea) {
    push('0');
    --precision;
  }
  if (precision > kMaxFractionDigits) precision = kMaxFractionDigits;

  const double scale = kPowersOfTen[precision];
  int64_t whole = static_cast<int32_t>(value);
  const double scaled = (value - static_cast<double>(whole)) * scale;
  uint64_t fraction = static_cast<uint64_t>(scaled);
  const double remainder = scaled - static_cast<double>(fraction);
  // Above one half rounds up; exactly one half rounds up when the kept fraction is odd or
  // zero (with precision 0 the whole part decides, below). Any carry goes into the whole part.
  const bool round_half_up = remainder == 0.5 && precision > 0 && (fraction == 0 || (fraction & 1));
  if (remainder > 0.5 || round_half_up) {
    ++fraction;
    if (static_cast<double>(fraction) >= scale) {
      fraction = 0;
      ++whole;
    }
  }
  if (precision == 0) {
    const double rest = value - static_cast<double>(whole);
    if (rest == 0.5 && (whole & 1)) ++whole;
  } else {
    unsigned digits = precision;
    do {
      --digits;
      push(static_cast<char>('0' + fraction % 10));
      fraction /= 10;
    } while (fraction && length < kWorkArea);
    while (digits-- > 0) push('0');
    push('.');
  }
  do {
    push(static_cast<char>('0' + whole % 10));
    whole /= 10;
  } while (whole && length < kWorkArea);

  if (!(flags & kLeft) && (flags & kZero)) {
    unsigned digits_width = width;
    if (digits_width && (negative || (flags & (kPlus | kSpace)))) --digits_width;
    while (length < digits_width && length < kWorkArea) push('0');
  }
  if (negative) {
    push('-');
  } else if (flags & kPlus) {
    push('+');
  } else if (flags & kSpace) {
    push(' ');
  }
  PutReversed(out, work, length, width, flags);
}

// Whether the fixed form of value with precision rounds up to 10 or more.
bool RoundsToTen(double value, unsigned precision) {
  char text[kWorkArea + 1];
  Output probe(text, sizeof text);
  FormatFixed(probe, value, precision, 0, kPrecision);
  probe.Terminate();
  return text[0] == '1' && text[1] == '0';
}

void FormatExponential(Output& out, double value, unsigned precision, unsigned width,
                       unsigned flags) {
  if (PutSpecial(out, value, width, flags)) return;
  const bool negative = value < 0;
  if (negative) value = -value;
  if (!(flags & kPrecision)) precision = kDefaultPrecision;

  int exponent = 0;
  long double power = 1.0L;
  if (value != 0) {
    exponent = static_cast<int>(std::floor(std::log10(value)));
    power = std::pow(10.0L, exponent);
    while (static_cast<long double>(value) < power) {
      --exponent;
      power /= 10;
    }
    while (static_cast<long double>(value) >= power * 10) {
      ++exponent;
      power *= 10;
    }
  }

  unsigned exponent_width = (exponent < 100 && exponent > -100) ? 4 : 5;
  if (flags & kAdapt) {
    // Zero has no exponent of its own and is printed in fixed notation like small numbers.
    if (value == 0 || (value >= 1e-4 && value < 1e6)) {
      precision = static_cast<int>(precision) > exponent
                      ? static_cast<unsigned>(static_cast<int>(precision) - exponent - 1)
                      : 0;
      flags |= kPrecision;
      exponent_width = 0;
      exponent = 0;
      power = 1.0L;
    } else if (precision > 0 && (flags & kPrecision)) {
      --precision;  // one significant digit is the whole part
    }
    flags &= ~kAdapt;
  }

  double mantissa = static_cast<double>(static_cast<long double>(value) / power);
  // A mantissa such as 9.9999999 rounds to 10: the exponent moves up instead.
  const unsigned digits = (flags & kPrecision) ? precision : kDefaultPrecision;
  if (exponent_width && RoundsToTen(mantissa, digits)) {
    ++exponent;
    power *= 10;
    mantissa = static_cast<double>(static_cast<long double>(value) / power);
    exponent_width = (exponent < 100 && exponent > -100) ? 4 : 5;
  }

  unsigned fixed_width = width > exponent_width ? width - exponent_width : 0;
  if ((flags & kLeft) && exponent_width) fixed_width = 0;
  const size_t start = out.Position();
  FormatFixed(out, negative ? -mantissa : mantissa, precision, fixed_width, flags);
  if (exponent_width) {
    out.Put((flags & kUpper) ? 'E' : 'e');
    const bool negative_exponent = exponent < 0;
    FormatInteger(out, static_cast<uint64_t>(negative_exponent ? -exponent : exponent),
                  negative_exponent, 10, 0, exponent_width - 1, kZero | kPlus);
    if (flags & kLeft) {
      while (out.Position() - start < width) out.Put(' ');
    }
  }
}

int64_t SignedArgument(Length length, va_list& arguments) {
  switch (length) {
    case Length::kChar:
      return static_cast<signed char>(va_arg(arguments, int));
    case Length::kShort:
      return static_cast<short>(va_arg(arguments, int));
    case Length::kWide:
      return va_arg(arguments, long long);
    case Length::kInt:
      break;
  }
  return va_arg(arguments, int);
}

uint64_t UnsignedArgument(Length length, va_list& arguments) {
  switch (length) {
    case Length::kChar:
      return static_cast<unsigned char>(va_arg(arguments, unsigned int));
    case Length::kShort:
      return static_cast<unsigned short>(va_arg(arguments, unsigned int));
    case Length::kWide:
      return va_arg(arguments, unsigned long long);
    case Length::kInt:
      break;
  }
  return va_arg(arguments, unsigned int);
}

unsigned ReadNumber(const char*& format) {
  unsigned value = 0;
  while (*format >= '0' && *format <= '9') {
    if (value < std::numeric_limits<unsigned>::max() / 16) value = value * 10 + (*format - '0');
    ++format;
  }
  return value;
}

unsigned Magnitude(int value) {
  return value < 0 ? 0u - static_cast<unsigned>(value) : static_cast<unsigned>(value);
}

size_t FormatCore(Output& out, const char* format, va_list& arguments) {
  while (*format) {
    if (*format != '%') {
      out.Put(*format++);
      continue;
    }
    ++format;

    unsigned flags = 0;
    for (bool more = true; more;) {
      switch (*format) {
        case '-': flags |= kLeft; ++format; break;
        case '+': flags |= kPlus; ++format; break;
        case ' ': flags |= kSpace; ++format; break;
        case '0': flags |= kZero; ++format; break;
        case '#': flags |= kHash; ++format; break;
        default: more = false; break;
      }
    }

    unsigned width = 0;
    if (*format == '*') {
      const int given = va_arg(arguments, int);
      if (given < 0) flags |= kLeft;
      width = Magnitude(given);
      ++format;
    } else {
      width = ReadNumber(format);
    }

    unsigned precision = 0;
    if (*format == '.') {
      flags |= kPrecision;
      ++format;
      if (*format == '*') {
        const int given = va_arg(arguments, int);
        precision = given > 0 ? static_cast<unsigned>(given) : 0;
        ++format;
      } else {
        precision = ReadNumber(format);
      }
    }

    Length length = Length::kInt;
    switch (*format) {
      case 'h':
        ++format;
        length = Length::kShort;
        if (*format == 'h') {
          length = Length::kChar;
          ++format;
        }
        break;
      case 'l':
        ++format;
        if (*format == 'l') ++format;
        length = Length::kWide;
        break;
      case 'j':
      case 'z':
      case 't':
        ++format;
        length = Length::kWide;
        break;
      default:
        break;
    }

    const char conversion = *format;
    if (conversion == '\0') break;  // a lone '%' at the end: nothing more to read
    ++format;
    switch (conversion) {
      case 'd':
      case 'i': {
        const int64_t value = SignedArgument(length, arguments);
        const uint64_t magnitude =
            value < 0 ? 0 - static_cast<uint64_t>(value) : static_cast<uint64_t>(value);
        FormatInteger(out, magnitude, value < 0, 10, precision, width, flags & ~kHash);
        break;
      }
      case 'u':
      case 'o':
      case 'x':
      case 'X':
      case 'b': {
        unsigned base = 10;
        if (conversion == 'o') base = 8;
        if (conversion == 'x' || conversion == 'X') base = 16;
        if (conversion == 'b') base = 2;
        if (conversion == 'X') flags |= kUpper;
        if (base == 10) flags &= ~kHash;
        FormatInteger(out, UnsignedArgument(length, arguments), false, base, precision, width,
                      flags & ~(kPlus | kSpace));
        break;
      }
      case 'c': {
        const char c = static_cast<char>(va_arg(arguments, int) & 0xff);
        PutText(out, &c, 1, width, flags);
        break;
      }
      case 's': {
        const char* text = va_arg(arguments, const char*);
        if (!text) text = "(null)";
        size_t text_length = 0;
        while (text[text_length] && (!(flags & kPrecision) || text_length < precision)) {
          ++text_length;
        }
        PutText(out, text, text_length, width, flags);
        break;
      }
      case 'p': {
        const auto address = reinterpret_cast<uintptr_t>(va_arg(arguments, void*));
        constexpr unsigned kPointerDigits = sizeof(void*) * 2;
        FormatInteger(out, address, false, 16, 0, kPointerDigits, kZero | kUpper);
        break;
      }
      case 'f':
      case 'F':
        FormatFixed(out, va_arg(arguments, double), precision, width, flags);
        break;
      case 'e':
      case 'E':
        if (conversion == 'E') flags |= kUpper;
        FormatExponential(out, va_arg(arguments, double), precision, width, flags);
        break;
      case 'g':
      case 'G':
        if (conversion == 'G') flags |= kUpper;
        FormatExponential(out, va_arg(arguments, double), precision, width, flags | kAdapt);
        break;
      default:
        out.Put(conversion);  // '%' and unknown conversions print themselves
        break;
    }
  }
  return out.Position();
}

int Clamp(size_t length) {
  return length > static_cast<size_t>(std::numeric_limits<int>::max())
             ? std::numeric_limits<int>::max()
             : static_cast<int>(length);
}

}  // namespace

int xvsnprintf(char* buffer, size_t size, const char* format, va_list arguments) {
  Output out(buffer, size);
  va_list copy;
  va_copy(copy, arguments);
  const size_t length = FormatCore(out, format, copy);
  va_end(copy);
  out.Terminate();
  return Clamp(length);
}

int xsnprintf(char* buffer, size_t size, const char* format, ...) {
  va_list arguments;
  va_start(arguments, format);
  const int length = xvsnprintf(buffer, size, format, arguments);
  va_end(arguments);
  return length;
}

int xsprintf(char* buffer, const char* format, ...) {
  va_list arguments;
  va_start(arguments, format);
  const int length = xvsnprintf(buffer, std::numeric_limits<size_t>::max(), format, arguments);
  va_end(arguments);
  return length;
}

int xprintf(const char* format, ...) {
  va_list arguments;
  va_start(arguments, format);
  const int result = std::vprintf(format, arguments);
  va_end(arguments);
  return result;
}
