// A drawing-tool line-width button: a round swatch of the given diameter in a white frame.
#pragma once

#include <QPushButton>

class QRoundLine : public QPushButton {
  Q_OBJECT

 public:
  QRoundLine(QWidget *parent, const QString &colour, int size);

  QPushButton *swatchButton() const { return swatch; }

 private:
  QPushButton *swatch = nullptr;
};
