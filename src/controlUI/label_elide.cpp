#include "controlUI/label_elide.h"

#include <QFontMetrics>
#include <QResizeEvent>

QLabelElide::QLabelElide(QWidget *parent, Qt::WindowFlags flags) : QLabel(parent, flags) {}

void QLabelElide::setText(const QString &text) {
  fullText = text;
  QString shown = text;
  if (elide) {
    const int needed = qMax(fontMetrics().horizontalAdvance(text), minimumWidth());
    int newWidth = needed;
    if (needed > maximumWidth()) {
      shown = fontMetrics().elidedText(text, Qt::ElideRight, maximumWidth());
      newWidth = maximumWidth();
    }
    resize(newWidth, height());
    setToolTip(text);
  } else {
    setToolTip(QString());
  }
  QLabel::setText(shown);
}

void QLabelElide::setElide(bool on) {
  if (on == elide) return;
  elide = on;
  setText(fullText);
}

void QLabelElide::updateElideText(int width) {
  if (elide) {
    QLabel::setText(fontMetrics().elidedText(fullText, Qt::ElideRight, qMax(width, 0)));
    setToolTip(fullText);
  } else {
    QLabel::setText(fullText);
    setToolTip(QString());
  }
}

void QLabelElide::resizeEvent(QResizeEvent *event) {
  QLabel::resizeEvent(event);
  updateElideText(event->size().width());
}

void QLabelElide::setMinimumSize(const QSize &size) {
  QLabel::setMinimumSize(size);
  setText(fullText);
}
void QLabelElide::setMinimumSize(int width, int height) { setMinimumSize(QSize(width, height)); }
void QLabelElide::setMaximumSize(const QSize &size) {
  QLabel::setMaximumSize(size);
  setText(fullText);
}
void QLabelElide::setMaximumSize(int width, int height) { setMaximumSize(QSize(width, height)); }
void QLabelElide::setMinimumWidth(int width) {
  QLabel::setMinimumWidth(width);
  setText(fullText);
}
void QLabelElide::setMinimumHeight(int height) {
  QLabel::setMinimumHeight(height);
  setText(fullText);
}
void QLabelElide::setMaximumWidth(int width) {
  QLabel::setMaximumWidth(width);
  setText(fullText);
}
void QLabelElide::setMaximumHeight(int height) {
  QLabel::setMaximumHeight(height);
  setText(fullText);
}
