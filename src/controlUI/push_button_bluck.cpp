#include "controlUI/push_button_bluck.h"

#include "controlUI/action_button_style.h"

QPushButtonBluck::QPushButtonBluck(QWidget *parent, int fontPixelSize) : QPushButton(parent) {
  controlui::applyActionStyle(this, controlui::kBluckButtonStyle, fontPixelSize);
}
