// A password field with an eye check box in its top-right corner that switches between
// hidden and clear text.
#pragma once

#include "qtessella/QLineEditSc.h"

class QCheckBoxSc;

class QZephLineEditPassword : public QLineEditSc {
  Q_OBJECT

 public:
  explicit QZephLineEditPassword(QWidget *parent = nullptr);

  // Takes effect at the next setFixedSize.
  void setRightOrTop(int right, int top);
  // Places the eye box, then fixes the field's size.
  void setFixedSize(int width, int height);
  QCheckBoxSc *eyeBox() const { return eye; }

 public slots:
  void slot_btnClicked();

 private:
  int rightOffset = 8;
  int topOffset = 8;
  QCheckBoxSc *eye = nullptr;
};
