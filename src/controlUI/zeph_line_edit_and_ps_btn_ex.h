// A field with an eye button at its right end that switches between hidden and clear text;
// the button shows only while the field has keyboard focus.
#pragma once

#include "controlUI/zeph_line_edit_ex.h"

class QImageButton;

class QZephLineEditAndPsBtnEx : public QZephLineEditEx {
  Q_OBJECT

 public:
  explicit QZephLineEditAndPsBtnEx(QWidget *parent = nullptr);

  // Also shows the eye-button column that matches the mode.
  void setEchoModes(EchoMode mode);
  QImageButton *eyeButton() const { return eye; }

 protected:
  void focusInEvent(QFocusEvent *event) override;
  void focusOutEvent(QFocusEvent *event) override;

 private:
  void toggleEcho();

  QImageButton *eye = nullptr;
};
