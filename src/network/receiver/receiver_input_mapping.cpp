#include "network/receiver/receiver_input_mapping.h"

AVMediaInputEvent mapReceiverInputEvent(const AVMediaInputEvent& event, bool mirrored,
                                        int degrees) {
  if (event.type < AVMediaInputMouseMove || event.type > AVMediaInputMouseUp) return event;
  AVMediaInputEvent out = event;
  const int w = event.drawAreaSize.width();
  const int h = event.drawAreaSize.height();
  const bool sized = w >= 1 && h >= 1;
  const int x = event.position.x();
  const int y = event.position.y();
  const double u = mirrored ? 1.0 - event.normalizedX : event.normalizedX;
  const double v = event.normalizedY;
  const int xm = mirrored ? w - 1 - x : x;
  switch (degrees) {
    case 90:
      if (sized) {
        out.position = QPoint(y, w - 1 - xm);
        out.drawAreaSize = QSize(h, w);
      }
      out.normalizedX = v;
      out.normalizedY = 1.0 - u;
      break;
    case 180:
      if (sized) out.position = QPoint(w - 1 - xm, h - 1 - y);
      out.normalizedX = 1.0 - u;
      out.normalizedY = 1.0 - v;
      break;
    case 270:
      if (sized) {
        out.position = QPoint(h - 1 - y, xm);
        out.drawAreaSize = QSize(h, w);
      }
      out.normalizedX = 1.0 - v;
      out.normalizedY = u;
      break;
    default:
      if (sized) out.position = QPoint(xm, y);
      out.normalizedX = u;
      out.normalizedY = v;
      break;
  }
  return out;
}
