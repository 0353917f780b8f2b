#include "common/qr_code_helper.h"

#include <QFile>
#include <QtDebug>

#include <climits>
#include <stdexcept>

namespace {

using qrcodegen::QrCode;

constexpr int kFinderSize = 7;
constexpr char kHeader[] =
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
    "<!DOCTYPE svg PUBLIC \"-//W3C//DTD SVG 1.1//EN\" "
    "\"http://www.w3.org/Graphics/SVG/1.1/DTD/svg11.dtd\">\n";

QrCode encode(const QString& text) {
  return QrCode::encodeText(text.toUtf8().constData(), QrCode::Ecc::QUARTILE);
}

void checkBorder(int border, int size) {
  if (border < 0) throw std::domain_error("Border must be non-negative");
  if (border >= (1 << 30) || border * 2 > INT_MAX - size) {
    throw std::overflow_error("Border too large");
  }
}

// Calls visit(x, y) for every dark module, row by row from the top, left to right.
template <typename Visit>
void forEachDarkModule(const QrCode& qr, Visit visit) {
  for (int y = 0; y < qr.getSize(); ++y) {
    for (int x = 0; x < qr.getSize(); ++x) {
      if (qr.getModule(x, y)) visit(x, y);
    }
  }
}

bool inFinderArea(int x, int y, int size) {
  const bool left = x < kFinderSize;
  const bool top = y < kFinderSize;
  const bool right = x >= size - kFinderSize;
  const bool bottom = y >= size - kFinderSize;
  return (left && top) || (right && top) || (left && bottom);
}

// Reals as printf's %g writes them (six significant digits, no trailing zeros), in every
// locale.
QString real(double value) { return QString::number(value, 'g', 6); }

QString openingTag(int extent) {
  return QStringLiteral("<svg xmlns=\"http://www.w3.org/2000/svg\" version=\"1.1\" "
                        "viewBox=\"0 0 %1 %1\"")
      .arg(extent);
}

QString moduleSquare(int x, int y) { return QStringLiteral("M%1,%2h1v1h-1z").arg(x).arg(y); }

// One finder pattern at (X, Y): a rounded 7x7 ring (outer radius 1.5, inner 0.5) and a
// rounded 3x3 centre. The corner arcs are cubic quarter circles.
QString finderGroup(int X, int Y) {
  // Whole offsets give integer terms, written in decimal; the others are reals.
  const auto term = [](int base, double offset) {
    const int whole = static_cast<int>(offset);
    return offset == whole ? QString::number(qint64(base) + whole) : real(base + offset);
  };
  const auto x = [&](double d) { return term(X, d); };
  const auto y = [&](double d) { return term(Y, d); };
  const QString outer =
      QStringLiteral("M%1 %2C%1 %3 %4 %5 %6 %5H%7C%8 %5 %9 %3 %9 %2V%10")
          .arg(x(0), y(1.5), y(0.671573), x(0.671573), y(0), x(1.5), x(5.5), x(6.32843), x(7))
          .arg(y(5.5)) +
      QStringLiteral("C%1 %2 %3 %4 %5 %4H%6C%7 %4 %8 %2 %8 %9V%10Z")
          .arg(x(7), y(6.32843), x(6.32843), y(7), x(5.5), x(1.5), x(0.671573), x(0), y(5.5))
          .arg(y(1.5));
  const QString inner =
      QStringLiteral("M%1 %2C%3 %2 %4 %5 %4 %6V%7C%4 %8 %3 %9 %1 %9")
          .arg(x(1.5), y(1), x(1.22386), x(1), y(1.22386), y(1.5), y(5.5), y(5.77614), y(6)) +
      QStringLiteral("H%1C%2 %3 %4 %5 %4 %6V%7C%4 %8 %2 %9 %1 %9H%10Z")
          .arg(x(5.5), x(5.77614), y(6), x(6), y(5.77614), y(5.5), y(1.5), y(1.22386), y(1))
          .arg(x(1.5));
  return QStringLiteral("\t<path d=\"%1%2\" fill=\"#000000\"/>\n").arg(outer, inner) +
         QStringLiteral("\t<rect x=\"%1\" y=\"%2\" width=\"3\" height=\"3\" rx=\"0.5\" "
                        "fill=\"black\"/>\n")
             .arg(X + 2)
             .arg(Y + 2);
}

}  // namespace

QString QrCodeHelper::toSvgString(const QString& text, int border) {
  const QrCode qr = encode(text);
  const int size = qr.getSize();
  checkBorder(border, size);
  const int extent = size + border * 2;

  QString modules;
  forEachDarkModule(qr, [&](int x, int y) {
    if (!inFinderArea(x, y, size)) modules += QLatin1Char(' ') + moduleSquare(x + border, y + border);
  });

  QString svg = QLatin1String(kHeader) + openingTag(extent) + QStringLiteral(" >\n");
  svg += QStringLiteral("\t<rect width=\"%1\" height=\"%1\" fill=\"#FFFFFF\"/>\n").arg(extent);
  svg += QStringLiteral("\t<path d=\"%1\" fill=\"#000000\"/>\n").arg(modules);
  svg += finderGroup(border, border);
  svg += finderGroup(border + size - kFinderSize, border);
  svg += finderGroup(border, border + size - kFinderSize);
  svg += QStringLiteral("</svg>\n");
  return svg;
}

QByteArray QrCodeHelper::toSvgString(const qrcodegen::QrCode& qr, int border) {
  const int size = qr.getSize();
  checkBorder(border, size);
  const int extent = size + border * 2;

  QStringList modules;
  forEachDarkModule(qr, [&](int x, int y) { modules.append(moduleSquare(x + border, y + border)); });

  QString svg = QLatin1String(kHeader) + openingTag(extent) + QStringLiteral(" stroke=\"none\">\n");
  svg += QStringLiteral("\t<rect width=\"100%\" height=\"100%\" fill=\"#FFFFFF\"/>\n");
  svg += QStringLiteral("\t<path d=\"%1\" fill=\"#000000\"/>\n").arg(modules.join(QLatin1Char(' ')));
  svg += QStringLiteral("</svg>\n");
  return svg.toUtf8();
}

void QrCodeHelper::printQrCode(const QString& text) {
  const QrCode qr = encode(text);
  const int size = qr.getSize();
  for (int y = 0; y < size; ++y) {
    QString row;
    for (int x = 0; x < size; ++x) {
      const bool dark = qr.getModule(x, y) && !inFinderArea(x, y, size);
      row += dark ? QStringLiteral("##") : QStringLiteral("  ");
    }
    qDebug().noquote() << row;
  }
}

bool QrCodeHelper::saveSvg(const QString& path, const QString& text, int border) {
  // Made before the file is opened, so a failing text or border leaves the file as it was.
  const QByteArray svg = toSvgString(text, border).toLocal8Bit();
  QFile file(path);
  if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) return false;
  file.write(svg);
  return true;
}
