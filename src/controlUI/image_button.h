// An icon-only button: a strip cell per status over an optional rounded background, with an
// optional overlay strip (the mask) over the whole button.
#pragma once

#include <QColor>
#include <QPushButton>

#include "qtessella/QImageHelper.h"
#include "qtessella/QProxyStyleBaseButton.h"

class QImageButton : public QPushButton {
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
    QSize iconSize{-1, -1};
    QColor bkNormalColor{255, 255, 255, 0};
    QColor bkHoverColor{"#E8F2FE"};
    QColor bkPressColor{"#E8F2FE"};
    QColor bkDisabledColor{"#F4F5F8"};
    double opacity = 1.0;
    int paddingX = -1;
    int paddingY = -1;
    bool imageVisible = true;
  };

  QImageButton(QWidget *parent, QString imagePath, int rows, int columns, int columnIndex);
  ~QImageButton() override;

  void setImage(QString path, int rows, int columns, int columnIndex);
  void setImageIndex(int columnIndex);
  void setIconSize(QSize size);
  void setMask(QString path, int rows, int columns);
  void setBkHoverColor(QColor color);
  void setBkPressColor(QColor color);
  void setPadding(int x, int y);
  void setImageVisible(bool visible);
  void setIgnoreCheckStyle(bool) {}

  QImageButtonStyle *buttonStyle() const { return style; }

 public slots:
  void slot_opacity_changed(double op);

 protected:
  bool eventFilter(QObject *watched, QEvent *event) override;
  void paintEvent(QPaintEvent *event) override;

 private:
  QImageButtonStyle *style = nullptr;
};
