#include "controlUI/colour_swatch.h"

namespace controlui {

QPushButton *addSwatch(QPushButton *outer, const QString &colour, int side,
                       const QString &radius) {
  outer->setFixedSize(32, 32);
  auto *swatch = new QPushButton(outer);
  swatch->setObjectName(QStringLiteral("rundBtn"));
  swatch->setAttribute(Qt::WA_TransparentForMouseEvents);
  swatch->setFixedSize(side, side);
  swatch->move((32 - side) / 2, (32 - side) / 2);
  swatch->setStyleSheet(QString::fromLatin1(kSwatchStyle).arg(radius, colour));
  QObject::connect(swatch, &QPushButton::clicked, outer, &QPushButton::clicked);
  outer->setStyleSheet(QString::fromLatin1(kSwatchFrameStyle));
  outer->setCheckable(true);
  return swatch;
}

}  // namespace controlui
