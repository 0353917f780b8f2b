#ifndef VIDORA_RENDER_MATRIX4_H
#define VIDORA_RENDER_MATRIX4_H

#include <array>

namespace vidora::render {

// 4x4 single-precision matrix stored column by column; applied to column vectors (M * v),
// the layout the vertex stage's uniform block expects.
struct Matrix4 {
  std::array<float, 16> m{};  // m[column * 4 + row]

  static Matrix4 Identity();
  static Matrix4 FromColumns(const std::array<float, 4>& c0, const std::array<float, 4>& c1,
                             const std::array<float, 4>& c2, const std::array<float, 4>& c3);

  float& At(int row, int column) { return m[column * 4 + row]; }
  float At(int row, int column) const { return m[column * 4 + row]; }

  std::array<float, 4> Apply(const std::array<float, 4>& v) const;
  Matrix4 operator*(const Matrix4& other) const;
};

// 1/sqrt(x) from a bit-level estimate refined by two Newton steps, as the GPU maths library
// the matrices were first built with normalises vectors.
float FastInverseSqrt(float x);

}  // namespace vidora::render

#endif  // VIDORA_RENDER_MATRIX4_H
