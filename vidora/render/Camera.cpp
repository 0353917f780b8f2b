#include "render/Camera.h"

#include <algorithm>
#include <cmath>

namespace vidora::render {
namespace {

constexpr float kMaxPitch = 85.0f;
constexpr float kDegreesToRadians = 3.1415926f / 180.0f;

float Dot(const XVector3& a, const XVector3& b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
XVector3 FastNormalize(const XVector3& v) { return v * FastInverseSqrt(Dot(v, v)); }

Matrix4 ViewFromAxes(const XVector3& x, const XVector3& y, const XVector3& z,
                     const XVector3& eye) {
  return Matrix4::FromColumns({x.x, y.x, z.x, 0}, {x.y, y.y, z.y, 0}, {x.z, y.z, z.z, 0},
                              {-Dot(x, eye), -Dot(y, eye), -Dot(z, eye), 1});
}

}  // namespace

void Camera::SetPosition(float x, float y, float z) { position_ = {x, y, z}; }

void Camera::GetPosition(float* x, float* y, float* z) const {
  *x = position_.x;
  *y = position_.y;
  *z = position_.z;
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
  direction_ = XVector3(std::sin(y) * std::cos(p), -std::sin(p), std::cos(y) * std::cos(p))
                   .Normalize();
}

void Camera::Translate(float right, float up, float back) {
  position_ = position_ + direction_ * -back;
  position_ = position_ + XVector3::CrossProductR(direction_, up_) * right;
  position_ = position_ + up_ * up;
}

Matrix4 Camera::GetViewMat() const {
  return simdLookAtRH(position_, position_ + direction_, up_);
}

Matrix4 simdLookAtRH(const XVector3& eye, const XVector3& target, const XVector3& up) {
  const XVector3 z = FastNormalize(eye - target);
  const XVector3 x = FastNormalize(XVector3::CrossProductR(z, up));
  const XVector3 y = XVector3::CrossProductR(x, z);
  return ViewFromAxes(x, y, z, eye);
}

Matrix4 simdLookAtLH(const XVector3& eye, const XVector3& target, const XVector3& up) {
  const XVector3 z = FastNormalize(target - eye);
  const XVector3 x = FastNormalize(XVector3::CrossProductR(up, z));
  const XVector3 y = XVector3::CrossProductR(z, x);
  return ViewFromAxes(x, y, z, eye);
}

}  // namespace vidora::render
