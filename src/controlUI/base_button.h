// The base of the program's state-painted buttons: a numeric state followed from the mouse
// (0 normal, 1 hover, 2 pressed) and the tool tip shown beside the button on hover.
#pragma once

#include <QPushButton>

// The widget library exports a QBaseButton of its own with another contract, so the
// program's base lives in a namespace to keep the two types apart in one process.
namespace controlui {

class QBaseButton : public QPushButton {
  Q_OBJECT

 public:
  explicit QBaseButton(QWidget *parent = nullptr);
  QBaseButton(const QString &text, QWidget *parent = nullptr);

  int btnState() const { return state; }
  // Any value is accepted; painters react to 3 (disabled look) and 4 (nothing drawn) too.
  void setBtnState(int value);

 protected:
  bool eventFilter(QObject *watched, QEvent *event) override;
  void focusOutEvent(QFocusEvent *event) override;
  void enterEvent(QEnterEvent *event) override;
  void leaveEvent(QEvent *event) override;

 private:
  int state = 0;
};

}  // namespace controlui
