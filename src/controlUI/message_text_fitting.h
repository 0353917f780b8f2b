// Line breaking and height growth for the message box's fixed-width title and message labels,
// whose rows are always 22 px high.
#pragma once

#include <QFont>
#include <QString>

// The text with "\n" inserted so that no line is wider than maxWidth pixels in the font; existing
// line breaks stay. Lines break at any character (never inside a surrogate pair); a character
// wider than maxWidth on its own still gets a line of its own, so nothing is dropped.
QString autoLineFeedFromText(QString text, QFont font, int maxWidth);

namespace message_text_fitting {

inline constexpr int kRowHeight = 22;
inline constexpr int kMeasuringPixelSize = 14;

// The label's font at the pixel size every message text is measured in.
QFont measuringFont(const QFont &labelFont);
// How many pixels the label (and its container and the box) grow for `text` in a label
// `labelWidth` pixels wide.
int extraHeight(const QString &text, const QFont &font, int labelWidth);
// The rich text the label shows: the text broken at `wrapWidth`, rows 22 px apart.
QString richText(const QString &text, const QFont &font, int wrapWidth);

}  // namespace message_text_fitting
