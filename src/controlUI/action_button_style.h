// The style sheets of the coloured action buttons, one template per colour scheme, filled
// with the font's pixel size.
#pragma once

#include <QPushButton>
#include <QString>

namespace controlui {

inline constexpr char kStartButtonStyle[] =
    "QPushButton { color: #FFFFFF; font-size: %1px; border-radius: 4px; background-color: "
    "#2D73FF; }QPushButton:hover { background-color: #4281FF; }QPushButton:pressed { "
    "background-color: #2968E6; }QPushButton:disabled { background-color: #C3C8D5; }";
inline constexpr char kTextButtonStyle[] =
    "QPushButton { color: #212429; font-size: %1px; border-radius: 4px; background-color: "
    "#FFFFFF; border: 1px solid #C3C8D5; }QPushButton:hover { background-color: rgba(195, 200, "
    "213, 10%); }QPushButton:pressed { background-color: rgba(195, 200, 213, 20%); "
    "}QPushButton:disabled { color: #C3C8D5; background-color: #FFFFFF; border: 1px solid "
    "#C3C8D5; }";
inline constexpr char kBluckButtonStyle[] =
    "QPushButton { color: #ffffff; font-size: %1px; border-radius: 4px; background-color: "
    "#5C616A; border: 1px solid #C3C8D5; }QPushButton:hover { background-color: rgba(92, 97, "
    "106, 80%); }QPushButton:pressed { background-color: rgba(92, 97, 106, 90%); "
    "}QPushButton:disabled { color: #C3C8D5; background-color: #FFFFFF; border: 1px solid "
    "#C3C8D5; }";
inline constexpr char kRedTextButtonStyle[] =
    "QPushButton { color: #FF0000; font-size: %1px; border-radius: 4px; background-color: "
    "#FFFFFF; border: 1px solid rgba(255,0,0,40%); }QPushButton:hover { background-color: "
    "rgba(255,0,0,10%); }QPushButton:pressed { background-color: rgba(255,0,0,20%);  "
    "}QPushButton:disabled { color: #C3C8D5; background-color: #FFFFFF; border: 1px solid "
    "#E1E6F0;}";

inline void applyActionStyle(QPushButton *button, const char *style, int fontPixelSize) {
  button->setStyleSheet(QString::fromLatin1(style).arg(fontPixelSize));
}

}  // namespace controlui
