#include "controlUI/push_button_red_text.h"

#include "controlUI/action_button_style.h"

QPushButtonRedText::QPushButtonRedText(QWidget *parent, int fontPixelSize) : QPushButton(parent) {
  controlui::applyActionStyle(this, controlui::kRedTextButtonStyle, fontPixelSize);
}
