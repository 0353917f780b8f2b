#include "render/Projection.h"

#include <cmath>

namespace vidora::render {
namespace {

constexpr float kHalfFieldOfViewRadians = 0.5235988f;

float AspectRatio(double width, double height) {
  return static_cast<float>(width / static_cast<float>(height));
}

}  // namespace

Matrix4 OrthographicMatrix(double width, double height, float size, float nearZ, float farZ) {
  const float aspect = AspectRatio(width, height);
  const float depth = farZ - nearZ;
  return Matrix4::FromColumns({2 / (aspect * 2 * size), 0, 0, 0}, {0, 2 / (2 * size), 0, 0},
                              {0, 0, -1 / depth, 0}, {0, 0, nearZ / depth, 1});
}

Matrix4 PerspectiveMatrix(double width, double height, float nearZ, float farZ) {
  const float aspect = AspectRatio(width, height);
  const float t = 1 / std::tan(kHalfFieldOfViewRadians);
  const float depth = farZ - nearZ;
  return Matrix4::FromColumns({t / aspect, 0, 0, 0}, {0, t, 0, 0},
                              {0, 0, -(farZ + nearZ) / depth, -1},
                              {0, 0, -2 * farZ * nearZ / depth, 0});
}

}  // namespace vidora::render
