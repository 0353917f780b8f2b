#include "controlUI/code_line_edit.h"

#include <QKeyEvent>

codeLineEdit::codeLineEdit(QWidget *parent) : QLineEdit(parent) {}

void codeLineEdit::keyPressEvent(QKeyEvent *event) {
  if (event->key() == Qt::Key_Backspace && text().isEmpty()) emit signal_back();
  QLineEdit::keyPressEvent(event);
}
