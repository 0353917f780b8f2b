#include "base/XVector.h"

#include <cmath>

#include "base/XMath.h"

namespace {

// Divisor that scales a vector of squared length s to length 1, as the library's square root
// gives it: below its threshold the root is s itself. Zero means "leave the vector alone".
float NormalizeDivisor(float squared) {
  if (squared <= 0) return 0;
  return static_cast<float>(XMath::Sqrt(squared));
}

}  // namespace

XVector2 XVector2::Normalize() const {
  const float squared = std::fma(y, y, x * x);
  const float divisor = NormalizeDivisor(squared);
  return divisor == 0 ? *this : XVector2(x / divisor, y / divisor);
}

XVector3 XVector3::Normalize() const {
  const float squared = std::fma(z, z, std::fma(y, y, x * x));
  const float divisor = NormalizeDivisor(squared);
  return divisor == 0 ? *this : XVector3(x / divisor, y / divisor, z / divisor);
}

XVector3 XVector3::CrossProductR(const XVector3& a, const XVector3& b) {
  const double ax = a.x, ay = a.y, az = a.z, bx = b.x, by = b.y, bz = b.z;
  return {static_cast<float>(ay * bz - az * by), static_cast<float>(az * bx - ax * bz),
          static_cast<float>(ax * by - ay * bx)};
}

XVector3 XVector3::CrossProductL(const XVector3& a, const XVector3& b) {
  return CrossProductR(b, a);
}
