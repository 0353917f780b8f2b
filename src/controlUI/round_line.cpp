#include "controlUI/round_line.h"

#include "controlUI/colour_swatch.h"

QRoundLine::QRoundLine(QWidget *parent, const QString &colour, int size) : QPushButton(parent) {
  // Half the diameter in the shortest form: 10 gives 5, 7 gives 3.5.
  swatch = controlui::addSwatch(this, colour, size, QString::number(size * 0.5, 'g'));
}
