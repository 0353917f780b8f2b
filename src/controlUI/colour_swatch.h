// The colour swatch inside a drawing-tool button: a child push button that ignores the
// mouse, so clicks reach (and check) the outer button.
#pragma once

#include <QPushButton>
#include <QString>

namespace controlui {

inline constexpr char kSwatchStyle[] = "QPushButton#rundBtn{border-radius:%1px;background-color: %2;}";
inline constexpr char kSwatchFrameStyle[] =
    "QPushButton{border-radius:2px; border: 1px solid #ffffff;}QPushButton:hover{border: 1px "
    "solid #C3C8D5;;}QPushButton:checked{ border: 1px solid #C3C8D5; }";

// Makes `outer` a checkable 32 x 32 framed button and returns its swatch of `side` pixels,
// centred, with corner radius `radius`.
QPushButton *addSwatch(QPushButton *outer, const QString &colour, int side, const QString &radius);

}  // namespace controlui
