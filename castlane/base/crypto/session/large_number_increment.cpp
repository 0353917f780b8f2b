#include "base/crypto/session/large_number_increment.h"

namespace base {

std::uint8_t* largeNumberIncrement(std::uint8_t* number, std::size_t length) {
  // Every byte is visited, so the time does not depend on the value.
  unsigned carry = 1;
  for (std::size_t i = length; i > 0; --i) {
    const unsigned sum = number[i - 1] + carry;
    number[i - 1] = static_cast<std::uint8_t>(sum);
    carry = sum >> 8;
  }
  return number;
}

ByteArray* largeNumberIncrement(ByteArray* number) {
  largeNumberIncrement(number->data(), number->size());
  return number;
}

}  // namespace base
