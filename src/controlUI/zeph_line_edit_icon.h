// A field with an image button in its top-right corner (a history icon by default) that
// reports clicks; optionally limited to six letters and digits.
#pragma once

#include "qtessella/QLineEditSc.h"

class QImageBtn;

class QZephLineEditIcon : public QLineEditSc {
  Q_OBJECT

 public:
  QZephLineEditIcon(QWidget *parent, bool restrictInput);

  void setSvg(const QString &path, const QSize &size, int rows, int columns, int column);
  void setRightOrTop(int right, int top);
  void setFixedSize(int width, int height);
  QImageBtn *iconButton() const { return icon; }

 signals:
  void sigIconClicked();

 private:
  int rightOffset = 8;
  int topOffset = 8;
  QImageBtn *icon = nullptr;
};
