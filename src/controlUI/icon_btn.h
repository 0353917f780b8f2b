// A push button that paints only one cell of an image sheet, chosen by its state (normal,
// hover, pressed, disabled).
#pragma once

#include <QPushButton>

#include "qtessella/QImageHelper.h"

class QIconBtn : public QPushButton {
  Q_OBJECT

 public:
  explicit QIconBtn(QWidget *parent = nullptr);

  void setIcon(const QString &path);
  void setIcon(const QString &path, int rows, int columns);
  // The only way to the disabled row: the base's setEnabled leaves the state alone.
  void setIconEnable(bool enable);
  int iconState() const { return state; }

 protected:
  void mousePressEvent(QMouseEvent *event) override;
  void mouseReleaseEvent(QMouseEvent *event) override;
  void enterEvent(QEnterEvent *event) override;
  void leaveEvent(QEvent *event) override;
  void paintEvent(QPaintEvent *event) override;

 private:
  void setState(int value);

  int state = 0;
  QImageHelper sheet;
};
