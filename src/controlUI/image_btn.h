// An icon-only button painted from one column of an image strip, the row following the
// button state.
#pragma once

#include "controlUI/base_button.h"
#include "qtessella/QImageHelper.h"

class QImageBtn : public controlui::QBaseButton {
  Q_OBJECT

 public:
  explicit QImageBtn(QWidget *parent = nullptr);
  QImageBtn(const QString &path, QWidget *parent);

  void setSvg(const QString &path);
  void setSvg(const QString &path, int rows, int columns, int column);
  // Only Qt::AlignCenter has an effect: the icon is painted at `size`, centred.
  void setIconSize(const QSize &size, Qt::AlignmentFlag align);
  // false: row 0 always, with the grey outline when setChecked(true).
  void setStatus(bool followsState);
  // The button's own outline flag; it does not make the push button checkable.
  void setChecked(bool outline);

  // The strip cell row painted now; -1 when nothing is painted.
  int paintedRow() const;
  QRect iconTarget() const;

 protected:
  void paintEvent(QPaintEvent *event) override;

 private:
  QSize iconSize{-1, -1};
  Qt::Alignment iconAlign;
  bool statusMode = true;
  bool checkedOutline = false;
  int columnIndex = 0;
  int stripColumns = 0;
  int stripRows = 0;
  QImageHelper image;
};
