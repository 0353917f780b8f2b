#include "controlUI/push_button_enter.h"

#include <QEvent>

#include "qtessella/QPushButtonSc.h"

QPushButtonEnter::QPushButtonEnter(const QString &image, int rows, int columns, int column,
                                   QWidget *parent)
    : QWidget(parent), inner(new QPushButtonSc(image, rows, columns, column, this)) {
  installEventFilter(this);
  resize(inner->size());
}

QPushButtonEnter::~QPushButtonEnter() { delete inner; }

void QPushButtonEnter::setSize(const QSize &size) {
  inner->setFixedSize(size);
  setFixedSize(size);
}

void QPushButtonEnter::setIcon(const QString &path, const QSize &size) {
  inner->setIcon(path, size, static_cast<QStyleImageButton::IconTextlayout>(0), 1, 1, -1, 0, 5);
}

bool QPushButtonEnter::eventFilter(QObject *watched, QEvent *event) {
  if (watched == this) {
    switch (event->type()) {
      case QEvent::ToolTip:
      case QEvent::Enter:
        emit signal_showUserInfo(true);
        break;
      case QEvent::Leave:
        emit signal_showUserInfo(false);
        break;
      default:
        break;
    }
  }
  return QWidget::eventFilter(watched, event);
}
