#ifndef VIDORA_BASE_XFORMAT_H
#define VIDORA_BASE_XFORMAT_H

// The library's own printf engine, so numbers and messages come out the same everywhere.
// It follows the POSIX directive language with these deliberate differences:
//   - length modifiers l, ll, j, z, t all mean 64-bit; L is not a modifier;
//   - %b prints binary; %p prints exactly 16 upper-case hex digits without prefix;
//   - %c takes the low 8 bits, %ls is a byte string (no wide strings);
//   - %f switches to exponential notation above 1e9, keeps at most 9 rounded fractional
//     digits (the rest are zeros) and rounds exact halves to an odd-or-zero kept fraction;
//   - %g keeps trailing zeros and the point; nan and inf are always lower case;
//   - an unknown conversion prints its letter and takes no argument.

#include <cstdarg>
#include <cstddef>

// Formats without a size limit; returns the length of the text.
int xsprintf(char* buffer, const char* format, ...);
// Stores at most size - 1 characters and a NUL; returns the length the full text has.
// A null buffer only measures.
int xsnprintf(char* buffer, size_t size, const char* format, ...);
int xvsnprintf(char* buffer, size_t size, const char* format, va_list arguments);
// Writes to standard output with the platform's own formatter.
int xprintf(const char* format, ...);

#endif  // VIDORA_BASE_XFORMAT_H
