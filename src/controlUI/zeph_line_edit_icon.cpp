#include "controlUI/zeph_line_edit_icon.h"

#include <QRegularExpressionValidator>

#include "controlUI/image_btn.h"

QZephLineEditIcon::QZephLineEditIcon(QWidget *parent, bool restrictInput) : QLineEditSc(parent) {
  icon = new QImageBtn(this);
  icon->setFixedSize(20, 20);
  icon->setSvg(QStringLiteral(":Img/res/historyIcon.svg"), 4, 1, 0);
  connect(icon, &QPushButton::clicked, this, &QZephLineEditIcon::sigIconClicked);
  if (restrictInput) {
    setValidator(new QRegularExpressionValidator(
        QRegularExpression(QStringLiteral("[0-9a-zA-Z]{1,6}")), this));
  }
}

void QZephLineEditIcon::setSvg(const QString &path, const QSize &size, int rows, int columns,
                               int column) {
  icon->setFixedSize(size);
  icon->setSvg(path, rows, columns, column);
}

void QZephLineEditIcon::setRightOrTop(int right, int top) {
  rightOffset = right;
  topOffset = top;
}

void QZephLineEditIcon::setFixedSize(int width, int height) {
  icon->move(width - rightOffset - icon->width(), topOffset);
  setFixedWidth(width);
  setFixedHeight(height);
}
