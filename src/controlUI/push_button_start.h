// White text on blue: the program's main action button.
#pragma once

#include <QPushButton>

class QPushButtonStart : public QPushButton {
  Q_OBJECT

 public:
  QPushButtonStart(QWidget *parent, int fontPixelSize);
};
