#ifndef ZEPH_AV_AV_MEDIA_FRAME_GEOMETRY_H
#define ZEPH_AV_AV_MEDIA_FRAME_GEOMETRY_H

#include <QMargins>
#include <QSize>

// Quarter turns clockwise, 0..3.
using AVMediaRotation = int;

// True when both sides lie in 1..5000.
bool AVMediaFrameSizeSupported(const QSize& size);

// The size a source frame is drawn in: padded or cropped by the margins, swapped for
// rotations 1 and 3, replaced by a valid requested size, then scaled down so the short side
// stays within a positive limit. (-1, -1) when a padded side is not positive or overflows.
QSize AVMediaTransformedFrameSize(const QSize& source, const QMargins& margins,
                                  AVMediaRotation rotation, const QSize& size, int maxShortSide);

// The margins (left, top, right, bottom) as seen after the rotation.
QMargins AVMediaTransformedMargins(const QMargins& margins, AVMediaRotation rotation);

// The pixel format itself when the drawing layer takes it, else -1.
int AVMediaGraphicsFormatFromPixelFormat(int pixelFormat);

// Rounds half away from zero, the rounding every placement rule of the pipeline uses.
int AVMediaRoundHalfAway(double value);

#endif  // ZEPH_AV_AV_MEDIA_FRAME_GEOMETRY_H
