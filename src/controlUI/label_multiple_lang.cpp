#include "controlUI/label_multiple_lang.h"

#include <QFontMetrics>

QLabelMultipleLang::QLabelMultipleLang(QWidget *parent, Qt::WindowFlags flags)
    : QLabel(parent, flags) {}

QLabelMultipleLang::QLabelMultipleLang(const QString &text, QWidget *parent)
    : QLabel(text, parent), fullText(text) {}

void QLabelMultipleLang::setText(const QString &text) {
  fullText = text;
  updateSize();
}

int QLabelMultipleLang::linesNeeded(int width) const {
  const QFontMetrics metrics = fontMetrics();
  int lines = 0;
  for (const QString &part : fullText.split(QLatin1Char('\n'))) {
    if (part.isEmpty()) {
      ++lines;
    } else {
      const int advance = metrics.horizontalAdvance(part);
      lines += (advance + width - 1) / width;
    }
  }
  return lines;
}

void QLabelMultipleLang::updateSize() {
  if (!elide) {
    QLabel::setText(fullText);
    adjustSize();
    return;
  }
  if (fullText.isEmpty()) {
    // Nothing to measure, but the old text must not stay on screen.
    QLabel::setText(QString());
    return;
  }
  const int maxWidth = maximumWidth();
  if (maxWidth == 0) {
    qWarning("QLabelMultipleLang : maximumWidth is 0");
    return;
  }
  const QFontMetrics metrics = fontMetrics();
  const int lineHeight = metrics.height();
  int lines = linesNeeded(maxWidth);
  while (lines > 0 && lines * lineHeight > maximumHeight()) --lines;
  if (lines >= 2) setWordWrap(true);
  const int needed = qMax(metrics.horizontalAdvance(fullText), minimumWidth());
  QString shown = fullText;
  int claimed = needed;
  if (needed > maxWidth) {
    shown = metrics.elidedText(fullText, Qt::ElideRight, lines * maxWidth);
    claimed = maxWidth;
  }
  const QRect bounds = metrics.boundingRect(QRect(0, 0, claimed, 0), Qt::TextWordWrap, shown);
  setMinimumWidth(claimed);
  if (lines >= 2 && bounds.height() > minimumHeight()) setMinimumHeight(bounds.height());
  QLabel::setText(shown);
  adjustSize();
}

void QLabelMultipleLang::setElide(bool on) {
  if (on == elide) return;
  elide = on;
  updateSize();
}

void QLabelMultipleLang::setStyleSheet(const QString &styleSheet) {
  QLabel::setStyleSheet(styleSheet);
  ensurePolished();
  updateSize();
}
void QLabelMultipleLang::setMaximumSize(int width, int height) {
  QLabel::setMaximumSize(width, height);
  updateSize();
}
void QLabelMultipleLang::setMaximumSize(const QSize &size) {
  QLabel::setMaximumSize(size);
  updateSize();
}
void QLabelMultipleLang::setMaximumWidth(int width) {
  QLabel::setMaximumWidth(width);
  updateSize();
}
void QLabelMultipleLang::setMaximumHeight(int height) {
  QLabel::setMaximumHeight(height);
  updateSize();
}

void QLabelMultipleLang::paintEvent(QPaintEvent *event) { QLabel::paintEvent(event); }

void QLabelMultipleLang::resizeEvent(QResizeEvent *event) {
  updateSize();
  QLabel::resizeEvent(event);
}
