#ifndef VIDORA_BASE_XVECTOR_H
#define VIDORA_BASE_XVECTOR_H

// Single-precision vectors of the renderer's camera, models and canvas sizing. Operators work
// component by component and return new vectors.

struct XVector2 {
  float x = 0, y = 0;

  XVector2() = default;
  XVector2(float x, float y) : x(x), y(y) {}

  XVector2 operator+(const XVector2& o) const { return {x + o.x, y + o.y}; }
  XVector2 operator-(const XVector2& o) const { return {x - o.x, y - o.y}; }
  XVector2 operator*(const float& s) const { return {x * s, y * s}; }
  XVector2 operator/(const float& s) const { return {x / s, y / s}; }
  // The vector scaled to length 1; the vector itself is unchanged. A zero vector stays zero.
  XVector2 Normalize() const;
};

struct XVector3 {
  float x = 0, y = 0, z = 0;

  XVector3() = default;
  XVector3(float x, float y, float z) : x(x), y(y), z(z) {}

  XVector3 operator+(const XVector3& o) const { return {x + o.x, y + o.y, z + o.z}; }
  XVector3 operator-(const XVector3& o) const { return {x - o.x, y - o.y, z - o.z}; }
  XVector3 operator*(const float& s) const { return {x * s, y * s, z * s}; }
  XVector3 operator/(const float& s) const { return {x / s, y / s, z / s}; }
  XVector3 Normalize() const;

  // a × b, computed in double precision.
  static XVector3 CrossProductR(const XVector3& a, const XVector3& b);
  // b × a.
  static XVector3 CrossProductL(const XVector3& a, const XVector3& b);
};

struct XVector4 {
  float x = 0, y = 0, z = 0, w = 0;

  XVector4() = default;
  XVector4(float x, float y, float z, float w) : x(x), y(y), z(z), w(w) {}

  XVector4 operator+(const XVector4& o) const { return {x + o.x, y + o.y, z + o.z, w + o.w}; }
  XVector4 operator-(const XVector4& o) const { return {x - o.x, y - o.y, z - o.z, w - o.w}; }
  XVector4 operator*(const float& s) const { return {x * s, y * s, z * s, w * s}; }
  XVector4 operator/(const float& s) const { return {x / s, y / s, z / s, w / s}; }
};

#endif  // VIDORA_BASE_XVECTOR_H
