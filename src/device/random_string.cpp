#include "device/random_string.h"

#include <openssl/rand.h>

#include <array>

namespace {

constexpr char kCharacters[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
constexpr int kCharacterCount = 36;
// The largest multiple of 36 that fits a byte: bytes from here on are drawn again, so
// every character keeps the same chance.
constexpr int kAcceptedBelow = 252;

}  // namespace

QString generateRandomString(int n) {
  QString text;
  if (n <= 0) return text;
  text.reserve(n);
  std::array<unsigned char, 64> pool{};
  while (text.size() < n) {
    if (RAND_bytes(pool.data(), static_cast<int>(pool.size())) != 1) return {};
    for (const unsigned char byte : pool) {
      if (byte >= kAcceptedBelow) continue;
      text += QLatin1Char(kCharacters[byte % kCharacterCount]);
      if (text.size() == n) break;
    }
  }
  return text;
}
