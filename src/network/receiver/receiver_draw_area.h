#ifndef ZEPH_NETWORK_RECEIVER_RECEIVER_DRAW_AREA_H
#define ZEPH_NETWORK_RECEIVER_RECEIVER_DRAW_AREA_H

#include <QRect>
#include <QSize>

// Where a source of `source` size lies when fitted, centred, into an area of `area` size: the
// null rectangle for an empty area, the whole area while the source size is unknown.
QRect receiverLetterboxRect(QSize area, QSize source);

#endif  // ZEPH_NETWORK_RECEIVER_RECEIVER_DRAW_AREA_H
