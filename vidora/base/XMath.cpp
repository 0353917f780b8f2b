#include "base/XMath.h"

#include <cmath>
#include <cstdint>
#include <mutex>
#include <random>

namespace {

constexpr double kSqrtTolerance = 1e-6;
constexpr double kTwoTo32 = 4294967296.0;
constexpr double kTwoTo64 = kTwoTo32 * kTwoTo32;

struct RandomSource {
  std::mutex mutex;  // draws from several threads are serialised
  std::mt19937 generator{std::random_device("/dev/urandom")()};
};

RandomSource& Random() {
  static RandomSource source;
  return source;
}

}  // namespace

double XMath::Sqrt(double x) {
  // Not defined for negative values; they give 0 like zero does.
  if (x <= 0) return 0;
  if (x <= kSqrtTolerance) return x;
  double a = x;
  for (;;) {
    const double next = (a + x / a) / 2;
    if (std::fabs(next - a) <= kSqrtTolerance) return next;
    a = next;
  }
}

double XMath::Abs(double x) {
  return x < 0 ? -x : x;
}

double XMath::Pow(double x, int n) {
  if (n == 0) return 1;
  double base = n < 0 ? 1 / x : x;
  uint64_t bits = n < 0 ? 0 - static_cast<uint64_t>(static_cast<int64_t>(n))
                        : static_cast<uint64_t>(n);
  double result = 1;
  while (bits) {
    if (bits & 1) result *= base;
    base *= base;
    bits >>= 1;
  }
  return result;
}

double XMath::GetRandom(double low, double high) {
  RandomSource& random = Random();
  uint32_t first, second;
  {
    std::lock_guard lock(random.mutex);
    first = random.generator();
    second = random.generator();
  }
  const double fraction = (first + second * kTwoTo32) / kTwoTo64;
  return low + (high - low) * fraction;
}

int XMath::GetRandom(int low, int high) {
  return static_cast<int>(GetRandom(static_cast<double>(low), static_cast<double>(high)) + 0.5);
}
