#ifndef ZEPH_AV_AV_MEDIA_INPUT_EVENT_H
#define ZEPH_AV_AV_MEDIA_INPUT_EVENT_H

#include <QMetaType>
#include <QPoint>
#include <QSize>

// A mouse or key event on a device's picture, as the cast window saw it.
enum AVMediaInputEventType : int {
  AVMediaInputMouseMove = 1,
  AVMediaInputMouseDown = 2,
  AVMediaInputMouseUp = 3,
  AVMediaInputKeyDown = 4,
  AVMediaInputKeyUp = 5,
};

struct AVMediaInputEvent {
  int type = 0;
  QPoint position;     // in the draw area
  QSize drawAreaSize;  // of the draw area
  double normalizedX = 0.0;  // position / size, 0..1
  double normalizedY = 0.0;
  int key = 0;
  int button = 0;
};

Q_DECLARE_METATYPE(AVMediaInputEvent)

#endif  // ZEPH_AV_AV_MEDIA_INPUT_EVENT_H
