#ifndef VIDORA_RENDER_CAMERA_H
#define VIDORA_RENDER_CAMERA_H

#include "base/XVector.h"
#include "render/Matrix4.h"

namespace vidora::render {

// The renderer's eye: a position and a pitch/yaw direction (degrees), giving the view matrix.
class Camera {
 public:
  Camera() = default;

  void SetPosition(float x, float y, float z);
  void GetPosition(float* x, float* y, float* z) const;
  // Pitch is held within [-85, 85] degrees; yaw is not wrapped.
  void SetRotation(float pitch, float yaw);
  void GetRotation(float* pitch, float* yaw) const;
  void Rotate(float deltaPitch, float deltaYaw);
  // Moves along the camera's own axes: right, up, and back (against the direction).
  void Translate(float right, float up, float back);
  Matrix4 GetViewMat() const;
  XVector3 direction() const { return direction_; }

 private:
  void UpdateDirection();

  XVector3 up_{0, 1, 0};
  XVector3 position_{0, 0, 0};
  float pitch_ = 0;
  float yaw_ = 0;
  float roll_ = 0;  // never set: the camera has no roll
  XVector3 direction_{0, 0, 1};
};

// Look-at matrices from eye, target and up (the camera builds its own).
Matrix4 simdLookAtRH(const XVector3& eye, const XVector3& target, const XVector3& up);
Matrix4 simdLookAtLH(const XVector3& eye, const XVector3& target, const XVector3& up);

}  // namespace vidora::render

#endif  // VIDORA_RENDER_CAMERA_H
