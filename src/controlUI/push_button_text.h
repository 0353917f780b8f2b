// Dark text on white with a grey border: the secondary action button.
#pragma once

#include <QPushButton>

class QPushButtonText : public QPushButton {
  Q_OBJECT

 public:
  QPushButtonText(QWidget *parent, int fontPixelSize);
};
