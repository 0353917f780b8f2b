#include "controlUI/message_text_fitting.h"

#include <QStringList>

#include "common/text_formatting.h"

namespace {

// Length of the longest prefix of `line` no wider than maxWidth, found by bisection over the
// prefix lengths (prefix widths grow with their length); 0 when not even one character fits.
qsizetype longestFittingPrefix(const QString &line, const QFont &font, int maxWidth) {
  qsizetype fits = 0;
  qsizetype low = 1;
  qsizetype high = line.size();
  while (low <= high) {
    const qsizetype middle = low + (high - low) / 2;
    if (getTextWidth(font, line.left(middle)) <= maxWidth) {
      fits = middle;
      low = middle + 1;
    } else {
      high = middle - 1;
    }
  }
  return fits;
}

// A break may not split a surrogate pair: move it before the pair, or after it when the pair
// is the line's first character.
qsizetype keepPairsWhole(const QString &line, qsizetype cut) {
  if (cut <= 0 || cut >= line.size() || !line.at(cut - 1).isHighSurrogate()) return cut;
  return cut > 1 ? cut - 1 : cut + 1;
}

void breakLine(const QString &line, const QFont &font, int maxWidth, QStringList &out) {
  QString rest = line;
  while (!rest.isEmpty()) {
    if (getTextWidth(font, rest) < maxWidth) {
      out.append(rest);
      return;
    }
    qsizetype cut = longestFittingPrefix(rest, font, maxWidth);
    // A character wider than the whole line keeps a line of its own instead of vanishing.
    if (cut == 0) cut = 1;
    cut = keepPairsWhole(rest, cut);
    out.append(rest.left(cut));
    rest = rest.mid(cut);
  }
}

}  // namespace

QString autoLineFeedFromText(QString text, QFont font, int maxWidth) {
  QStringList out;
  for (const QString &line : text.split(QLatin1Char('\n'))) {
    if (line.isEmpty()) {
      out.append(line);
      continue;
    }
    breakLine(line, font, maxWidth, out);
  }
  return out.join(QLatin1Char('\n'));
}

namespace message_text_fitting {

QFont measuringFont(const QFont &labelFont) {
  QFont font(labelFont);
  font.setPixelSize(kMeasuringPixelSize);
  return font;
}

int extraHeight(const QString &text, const QFont &font, int labelWidth) {
  const QStringList lines = text.split(QLatin1Char('\n'));
  if (labelWidth < getTextWidth(font, text)) {
    int rows = 0;
    for (const QString &line : lines) {
      if (line.isEmpty() || labelWidth <= 0) continue;
      const int width = getTextWidth(font, line);
      rows += (width + labelWidth - 1) / labelWidth;
    }
    const int sum = kRowHeight * rows;
    return sum > kRowHeight ? sum - kRowHeight : sum;
  }
  if (lines.size() > 1) return static_cast<int>(lines.size() - 1) * kRowHeight;
  return 0;
}

QString richText(const QString &text, const QFont &font, int wrapWidth) {
  QString broken = autoLineFeedFromText(text, font, wrapWidth);
  broken.replace(QLatin1Char('\n'), QStringLiteral("<br>"));
  return QStringLiteral("<p style=\"line-height:%1px\">%2</p>")
      .arg(QString::number(kRowHeight), broken);
}

}  // namespace message_text_fitting
