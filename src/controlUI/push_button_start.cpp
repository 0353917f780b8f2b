#include "controlUI/push_button_start.h"

#include "controlUI/action_button_style.h"

QPushButtonStart::QPushButtonStart(QWidget *parent, int fontPixelSize) : QPushButton(parent) {
  controlui::applyActionStyle(this, controlui::kStartButtonStyle, fontPixelSize);
}
