#include "controlUI/double_digit_spin_box.h"

DoubleDigitSpinBox::DoubleDigitSpinBox(QWidget *parent) : QSpinBox(parent) {}

QString DoubleDigitSpinBox::textFromValue(int value) const {
  return QStringLiteral("%1").arg(value, 2, 10, QLatin1Char('0'));
}
