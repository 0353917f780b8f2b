// Pictures and pixel checks shared by the widget library's tests.
#pragma once

#include <QColor>
#include <QImage>
#include <QPixmap>
#include <QWidget>

#include <vector>

namespace qtessella_test {

// A distinct, fully opaque colour for each sprite cell.
inline QColor cellColour(int row, int column) {
  return QColor::fromHsv((row * 67 + column * 151) % 360, 220, 200 + (row % 2) * 40);
}

// A rows x columns sprite of solid cells of cellSize pixels.
inline QPixmap solidSprite(int rows, int columns, QSize cellSize) {
  QImage image(columns * cellSize.width(), rows * cellSize.height(), QImage::Format_ARGB32);
  for (int row = 0; row < rows; ++row) {
    for (int column = 0; column < columns; ++column) {
      const QRect cell(column * cellSize.width(), row * cellSize.height(), cellSize.width(),
                       cellSize.height());
      for (int y = cell.top(); y <= cell.bottom(); ++y) {
        for (int x = cell.left(); x <= cell.right(); ++x) {
          image.setPixelColor(x, y, cellColour(row, column));
        }
      }
    }
  }
  return QPixmap::fromImage(image);
}

// Colours compared per channel with a small tolerance for smooth scaling at cell edges.
inline bool sameColour(const QColor &a, const QColor &b, int tolerance = 3) {
  return qAbs(a.red() - b.red()) <= tolerance && qAbs(a.green() - b.green()) <= tolerance &&
         qAbs(a.blue() - b.blue()) <= tolerance && qAbs(a.alpha() - b.alpha()) <= tolerance;
}

// The widget as it paints itself over a transparent ground, in logical pixels.
inline QImage rendered(QWidget &widget) {
  QImage image(widget.size(), QImage::Format_ARGB32);
  image.fill(Qt::transparent);
  widget.render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
  return image;
}

// Bounding box of the pixels that carry `colour`.
inline QRect colourBox(const QImage &image, const QColor &colour) {
  QRect box;
  for (int y = 0; y < image.height(); ++y) {
    for (int x = 0; x < image.width(); ++x) {
      if (sameColour(image.pixelColor(x, y), colour)) box |= QRect(x, y, 1, 1);
    }
  }
  return box;
}

}  // namespace qtessella_test
