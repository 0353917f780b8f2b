// A tab of the receive, send and device pages: icon and bold label centred as a group, over a
// background picture when checked.
#pragma once

#include <QPixmap>
#include <QPushButton>

#include "qtessella/QImageHelper.h"
#include "qtessella/QProxyStyleBaseButton.h"

class QTabSWitchButton : public QPushButton {
  Q_OBJECT

 public:
  class QTabSWitchButtonStyle : public QProxyStyleBaseButton {
   public:
    QTabSWitchButtonStyle(const QString &path, int rows, int columns, int columnIndex);
    void paintButton(QPainter *painter, const QButtonStatus &status,
                     const QStyleOptionButton *button, const QStyleOption *option,
                     const QWidget *widget) const override;

    QImageHelper image;
    int columnIndex = 0;
    QSize iconSize{16, 16};
    QPixmap checkedBackground;
  };

  QTabSWitchButton(QWidget *parent, QString imagePath, int rows, int columns, int column);
  ~QTabSWitchButton() override;

  void setIconSize(QSize size);
  void setBkImage(QString imagePath, int width, int height);

 private:
  QTabSWitchButtonStyle *style = nullptr;
};
