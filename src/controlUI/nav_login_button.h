// The account button of the main window's caption: a 20 x 20 icon with a state mask over it
// and a label to its right.
#pragma once

#include <QPushButton>

#include "qtessella/QImageHelper.h"
#include "qtessella/QProxyStyleBaseButton.h"

class QNavLoginButton : public QPushButton {
  Q_OBJECT

 public:
  class QImageButtonStyle : public QProxyStyleBaseButton {
   public:
    QImageButtonStyle(const QString &path, int rows, int columns, int columnIndex);
    void paintButton(QPainter *painter, const QButtonStatus &status,
                     const QStyleOptionButton *button, const QStyleOption *option,
                     const QWidget *widget) const override;

    QImageHelper image;
    QImageHelper mask;
    int columnIndex = 0;
    int rows = 0;
    int columns = 0;
    int spacing = 8;
  };

  QNavLoginButton(QWidget *parent, QString imagePath, int rows, int columns, int column);
  ~QNavLoginButton() override;

  void setMask(QString imagePath, int rows, int columns);

 protected:
  bool eventFilter(QObject *watched, QEvent *event) override;

 private:
  QImageButtonStyle *style = nullptr;
};
