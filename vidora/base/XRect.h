#ifndef VIDORA_BASE_XRECT_H
#define VIDORA_BASE_XRECT_H

// A rectangle of four floats, kept in the order the constructor receives them.
struct XRect {
  float x = 0, y = 0, width = 0, height = 0;

  XRect() = default;
  XRect(float x, float y, float width, float height)
      : x(x), y(y), width(width), height(height) {}
};

#endif  // VIDORA_BASE_XRECT_H
