// White text on dark grey: the action button for dark panels.
#pragma once

#include <QPushButton>

class QPushButtonBluck : public QPushButton {
  Q_OBJECT

 public:
  QPushButtonBluck(QWidget *parent, int fontPixelSize);
};
