// Red text on white with a red border: the button of destructive actions.
#pragma once

#include <QPushButton>

class QPushButtonRedText : public QPushButton {
  Q_OBJECT

 public:
  QPushButtonRedText(QWidget *parent, int fontPixelSize);
};
