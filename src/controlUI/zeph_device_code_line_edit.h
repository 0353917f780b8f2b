// The field for a receiving device's connection code: digits only, at most six, shown in
// groups of three (123 456) and handed out without the blank.
#pragma once

#include "controlUI/zeph_line_edit_ex.h"

class QZephDeviceCodeLineEdit : public QZephLineEditEx {
  Q_OBJECT

 public:
  explicit QZephDeviceCodeLineEdit(QWidget *parent = nullptr);

  // Empty while a warning is shown; otherwise the digits without blanks.
  QString getCodeText() const;

 protected:
  void keyPressEvent(QKeyEvent *event) override;

 private:
  void applyTextStyle();
  void insertDigit(QChar digit);
};
