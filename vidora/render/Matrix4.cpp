#include "render/Matrix4.h"

#include <bit>
#include <cstdint>

#if defined(__SSE__)
#include <xmmintrin.h>
#endif

namespace vidora::render {

Matrix4 Matrix4::Identity() {
  return FromColumns({1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 1});
}

Matrix4 Matrix4::FromColumns(const std::array<float, 4>& c0, const std::array<float, 4>& c1,
                             const std::array<float, 4>& c2, const std::array<float, 4>& c3) {
  Matrix4 result;
  const std::array<float, 4>* columns[] = {&c0, &c1, &c2, &c3};
  for (int column = 0; column < 4; ++column) {
    for (int row = 0; row < 4; ++row) result.At(row, column) = (*columns[column])[row];
  }
  return result;
}

std::array<float, 4> Matrix4::Apply(const std::array<float, 4>& v) const {
  std::array<float, 4> out{};
  for (int row = 0; row < 4; ++row) {
    float sum = 0;
    for (int k = 0; k < 4; ++k) sum += At(row, k) * v[k];
    out[row] = sum;
  }
  return out;
}

Matrix4 Matrix4::operator*(const Matrix4& other) const {
  Matrix4 out;
  for (int row = 0; row < 4; ++row) {
    for (int column = 0; column < 4; ++column) {
      float sum = 0;
      for (int k = 0; k < 4; ++k) sum += At(row, k) * other.At(k, column);
      out.At(row, column) = sum;
    }
  }
  return out;
}

float FastInverseSqrt(float x) {
#if defined(__SSE__)
  // The processor's 12-bit estimate, as vector maths libraries start from.
  float y = _mm_cvtss_f32(_mm_rsqrt_ss(_mm_set_ss(x)));
#else
  constexpr std::uint32_t kMagic = 0x5f375a86u;
  float y = std::bit_cast<float>(kMagic - (std::bit_cast<std::uint32_t>(x) >> 1));
#endif
  const float half = 0.5f * x;
  y = y * (1.5f - half * y * y);
  y = y * (1.5f - half * y * y);
  return y;
}

}  // namespace vidora::render
