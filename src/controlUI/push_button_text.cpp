#include "controlUI/push_button_text.h"

#include "controlUI/action_button_style.h"

QPushButtonText::QPushButtonText(QWidget *parent, int fontPixelSize) : QPushButton(parent) {
  controlui::applyActionStyle(this, controlui::kTextButtonStyle, fontPixelSize);
}
