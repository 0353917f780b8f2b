// The password field as a display: it never keeps focus and lets nothing be typed,
// selected or copied with the mouse; its eye box still toggles.
#pragma once

#include "controlUI/zeph_line_edit_password.h"

class QZephLineEditPasswordDisplay : public QZephLineEditPassword {
  Q_OBJECT

 public:
  explicit QZephLineEditPasswordDisplay(QWidget *parent = nullptr);

 protected:
  void mousePressEvent(QMouseEvent *event) override;
  void mouseDoubleClickEvent(QMouseEvent *event) override;
  void mouseMoveEvent(QMouseEvent *event) override;
  void keyPressEvent(QKeyEvent *event) override;
  void focusInEvent(QFocusEvent *event) override;
  void contextMenuEvent(QContextMenuEvent *event) override;
  void inputMethodEvent(QInputMethodEvent *event) override;
};
