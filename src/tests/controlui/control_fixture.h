// Pictures and painting helpers shared by the control tests.
#pragma once

#include <QDir>
#include <QImage>
#include <QPainter>
#include <QPushButton>
#include <QStyleOptionButton>
#include <QTemporaryDir>

#include "qtessella/QProxyStyleBaseButton.h"
#include "support/sprite_fixture.h"

namespace controlui_test {

using qtessella_test::cellColour;
using qtessella_test::colourBox;
using qtessella_test::rendered;
using qtessella_test::sameColour;

// Bounding box of the mostly opaque pixels near `colour` (text glyph cores).
inline QRect inkBox(const QImage &image, const QColor &colour, int tolerance = 40) {
  QRect box;
  for (int y = 0; y < image.height(); ++y) {
    for (int x = 0; x < image.width(); ++x) {
      const QColor c = image.pixelColor(x, y);
      if (c.alpha() > 160 && qAbs(c.red() - colour.red()) <= tolerance &&
          qAbs(c.green() - colour.green()) <= tolerance &&
          qAbs(c.blue() - colour.blue()) <= tolerance) {
        box |= QRect(x, y, 1, 1);
      }
    }
  }
  return box;
}

// A strip of solid cells written as a PNG file under `dir`, for constructors that take a path.
inline QString spriteFile(const QTemporaryDir &dir, int rows, int columns, QSize cell) {
  const QString path =
      dir.filePath(QStringLiteral("strip_%1x%2_%3x%4.png")
                       .arg(rows)
                       .arg(columns)
                       .arg(cell.width())
                       .arg(cell.height()));
  qtessella_test::solidSprite(rows, columns, cell).save(path);
  return path;
}

// What a button style paints for one status, over a transparent ground.
inline QImage paintStatus(QProxyStyleBaseButton *style, QPushButton &button,
                          QProxyStyleBaseButton::QButtonStatus status) {
  QImage image(button.size(), QImage::Format_ARGB32);
  image.fill(Qt::transparent);
  QPainter painter(&image);
  QStyleOptionButton option;
  option.initFrom(&button);
  option.rect = QRect(QPoint(0, 0), button.size());
  option.text = button.text();
  style->paintButton(&painter, status, &option, &option, &button);
  return image;
}

}  // namespace controlui_test
