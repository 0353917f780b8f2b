#include "controlUI/round_button.h"

#include "controlUI/colour_swatch.h"

QRoundButton::QRoundButton(QWidget *parent, const QString &colour) : QPushButton(parent) {
  swatch = controlui::addSwatch(this, colour, 20, QStringLiteral("2"));
}
