#include "render/Camera.h"

#include <algorithm>
#include <cmath>

namespace vidora::render {
namespace {

constexpr float kMaxPitch = 85.0f;
constexpr float kDegreesToRadians = 3.1415926f / 180.0f;

Float3 Add(const Float3& a, const Float3& b) { return {a[0] + b[0], a[1] + b[1], a[2] + b[2]}; }
Float3 Subtract(const Float3& a, const Float3& b) {
  return {a[0] - b[0], a[1] - b[1], a[2] - b[2]};
}
Float3 Scale(const Float3& a, float s) { return {a[0] * s, a[1] * s, a[2] * s}; }
float Dot(const Float3& a, const Float3& b) { return a[0] * b[0] + a[1] * b[1] + a[2] * b[2]; }
Float3 Cross(const Float3& a, const Float3& b) {
  return {static_cast<float>(static_cast<double>(a[1]) * b[2] - static_cast<double>(a[2]) * b[1]),
          static_cast<float>(static_cast<double>(a[2]) * b[0] - static_cast<double>(a[0]) * b[2]),
          static_cast<float>(static_cast<double>(a[0]) * b[1] - static_cast<double>(a[1]) * b[0])};
}
Float3 FastNormalize(const Float3& v) { return Scale(v, FastInverseSqrt(Dot(v, v))); }

Matrix4 ViewFromAxes(const Float3& x, const Float3& y, const Float3& z, const Float3& eye) {
  return Matrix4::FromColumns({x[0], y[0], z[0], 0}, {x[1], y[1], z[1], 0},
                              {x[2], y[2], z[2], 0},
                              {-Dot(x, eye), -Dot(y, eye), -Dot(z, eye), 1});
}

}  // namespace

void Camera::SetPosition(float x, float y, float z) { position_ = {x, y, z}; }

void Camera::GetPosition(float* x, float* y, float* z) const {
  *x = position_[0];
  *y = position_[1];
  *z = position_[2];
}

void Camera::SetRotation(float pitch, float yaw) {
  pitch_ = std::clamp(pitch, -kMaxPitch, kMaxPitch);
  yaw_ = yaw;
  roll_ = 0;
  UpdateDirection();
}

void Camera::GetRotation(float* pitch, float* yaw) const {
  *pitch = pitch_;
  *yaw = yaw_;
}

void Camera::Rotate(float deltaPitch, float deltaYaw) {
  pitch_ = std::clamp(pitch_ + deltaPitch, -kMaxPitch, kMaxPitch);
  yaw_ += deltaYaw;
  UpdateDirection();
}

void Camera::UpdateDirection() {
  const float p = pitch_ * kDegreesToRadians;
  const float y = yaw_ * kDegreesToRadians;
  const Float3 raw = {std::sin(y) * std::cos(p), -std::sin(p), std::cos(y) * std::cos(p)};
  const float length = std::sqrt(Dot(raw, raw));
  direction_ = Scale(raw, 1.0f / length);
}

void Camera::Translate(float right, float up, float back) {
  position_ = Add(position_, Scale(direction_, -back));
  position_ = Add(position_, Scale(Cross(direction_, up_), right));
  position_ = Add(position_, Scale(up_, up));
}

Matrix4 Camera::GetViewMat() const {
  return simdLookAtRH(position_, Add(position_, direction_), up_);
}

Matrix4 simdLookAtRH(const Float3& eye, const Float3& target, const Float3& up) {
  const Float3 z = FastNormalize(Subtract(eye, target));
  const Float3 x = FastNormalize(Cross(z, up));
  const Float3 y = Cross(x, z);
  return ViewFromAxes(x, y, z, eye);
}

Matrix4 simdLookAtLH(const Float3& eye, const Float3& target, const Float3& up) {
  const Float3 z = FastNormalize(Subtract(target, eye));
  const Float3 x = FastNormalize(Cross(up, z));
  const Float3 y = Cross(z, x);
  return ViewFromAxes(x, y, z, eye);
}

}  // namespace vidora::render
