// One cell of the verification-code input: reports Backspace pressed in an empty cell.
#pragma once

#include <QLineEdit>

class codeLineEdit : public QLineEdit {
  Q_OBJECT

 public:
  explicit codeLineEdit(QWidget *parent = nullptr);

 signals:
  void signal_back();

 protected:
  void keyPressEvent(QKeyEvent *event) override;
};
