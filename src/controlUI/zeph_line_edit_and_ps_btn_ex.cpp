#include "controlUI/zeph_line_edit_and_ps_btn_ex.h"

#include <QHBoxLayout>

#include "controlUI/image_button.h"

namespace {
const QString kEyeStrip = QStringLiteral(":/Img/res/btn_psw_show_close_16x16.svg");
constexpr int kHiddenColumn = 0;
constexpr int kShownColumn = 1;

bool hidesText(QLineEdit::EchoMode mode) {
  return mode == QLineEdit::Password || mode == QLineEdit::PasswordEchoOnEdit;
}
}  // namespace

QZephLineEditAndPsBtnEx::QZephLineEditAndPsBtnEx(QWidget *parent) : QZephLineEditEx(parent) {
  eye = new QImageButton(this, kEyeStrip, 4, 2, kShownColumn);
  eye->setCursor(Qt::PointingHandCursor);
  eye->setFocusPolicy(Qt::NoFocus);
  eye->setFixedSize(16, 16);
  auto *row = new QHBoxLayout(this);
  row->setContentsMargins(0, 0, 10, 0);
  row->addStretch();
  row->addWidget(eye);
  eye->hide();
  connect(eye, &QPushButton::clicked, this, &QZephLineEditAndPsBtnEx::toggleEcho);
}

void QZephLineEditAndPsBtnEx::toggleEcho() {
  setEchoModes(hidesText(echoMode()) ? Normal : Password);
}

void QZephLineEditAndPsBtnEx::setEchoModes(EchoMode mode) {
  setEchoMode(mode);
  eye->setImageIndex(hidesText(mode) ? kHiddenColumn : kShownColumn);
}

void QZephLineEditAndPsBtnEx::focusInEvent(QFocusEvent *event) {
  QZephLineEditEx::focusInEvent(event);
  eye->show();
}

void QZephLineEditAndPsBtnEx::focusOutEvent(QFocusEvent *event) {
  QZephLineEditEx::focusOutEvent(event);
  eye->hide();
}
