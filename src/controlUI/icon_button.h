// A button with a strip icon at its left and its text beside it, icon row and text colour
// following the button state.
#pragma once

#include <QColor>

#include "controlUI/base_button.h"
#include "qtessella/QImageHelper.h"

class QIconButton : public controlui::QBaseButton {
  Q_OBJECT

 public:
  explicit QIconButton(QWidget *parent = nullptr);

  void setSvgIcon(const QString &path, const QSize &size);
  void setSvgIcon(const QString &path, const QSize &size, int rows, int columns);
  // The fifth colour is kept but never painted.
  void setTextColor(const QColor &normal, const QColor &hover, const QColor &pressed,
                    const QColor &disabled, const QColor &fifth);

 protected:
  void paintEvent(QPaintEvent *event) override;

 private:
  QColor colors[5];
  QSize iconSize{-1, -1};
  QImageHelper image;
};
