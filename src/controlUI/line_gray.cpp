#include "controlUI/line_gray.h"

QLineGray::QLineGray(const QColor &colour, QWidget *parent) : QFrame(parent) {
  setFrameStyle(QFrame::Panel | QFrame::Raised);
  setAutoFillBackground(true);
  QPalette fill = palette();
  fill.setColor(QPalette::Window, colour);  // in every colour group
  setPalette(fill);
}
