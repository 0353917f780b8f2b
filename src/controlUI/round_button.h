// A drawing-tool colour button: a 20 x 20 square swatch in a white frame that greys on
// hover and while checked.
#pragma once

#include <QPushButton>

class QRoundButton : public QPushButton {
  Q_OBJECT

 public:
  QRoundButton(QWidget *parent, const QString &colour);

  QPushButton *swatchButton() const { return swatch; }

 private:
  QPushButton *swatch = nullptr;
};
