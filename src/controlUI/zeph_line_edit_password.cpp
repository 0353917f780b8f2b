#include "controlUI/zeph_line_edit_password.h"

#include "qtessella/QCheckBoxSc.h"

namespace {
const QString kEyeStrip = QStringLiteral(":Img/res/btn_login_16x16.svg");
constexpr int kShownColumn = 3;   // painted while checked
constexpr int kHiddenColumn = 2;  // painted while unchecked
}  // namespace

QZephLineEditPassword::QZephLineEditPassword(QWidget *parent) : QLineEditSc(parent) {
  eye = new QCheckBoxSc(this, QCheckBoxSc::IconSquare);
  eye->setFocusPolicy(Qt::NoFocus);
  eye->iconOffsetY = 4;
  eye->setFixedSize(20, 20);
  eye->setIconSize(QSize(16, 16));
  eye->setIcon(kEyeStrip, 4, 4, kShownColumn, kHiddenColumn);
  setEchoMode(Password);
  connect(eye, &QCheckBoxSc::clicked, this, &QZephLineEditPassword::slot_btnClicked);
}

void QZephLineEditPassword::setRightOrTop(int right, int top) {
  rightOffset = right;
  topOffset = top;
}

void QZephLineEditPassword::setFixedSize(int width, int height) {
  eye->move(width - rightOffset - eye->width(), topOffset);
  setFixedHeight(height);
  setFixedWidth(width);
}

void QZephLineEditPassword::slot_btnClicked() {
  if (echoMode() == Password) {
    eye->setIcon(kEyeStrip, 4, 4, kShownColumn, kHiddenColumn);
    setEchoMode(Normal);
  } else if (echoMode() == Normal) {
    eye->setIcon(kEyeStrip, 4, 4, kShownColumn, kHiddenColumn);
    setEchoMode(Password);
  }
  update();
}
