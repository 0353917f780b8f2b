// A spin box that shows its value with at least two digits (5 shows as 05).
#pragma once

#include <QSpinBox>

class DoubleDigitSpinBox : public QSpinBox {
  Q_OBJECT

 public:
  explicit DoubleDigitSpinBox(QWidget *parent = nullptr);

 protected:
  QString textFromValue(int value) const override;
};
