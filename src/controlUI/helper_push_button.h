// The small help button: a 14 x 14 image button that shows a help bubble (or a dialog the
// caller supplies) just below it while the mouse is over it.
#pragma once

#include <QPushButton>

#include "qtessella/QImageHelper.h"
#include "qtessella/QProxyStyleBaseButton.h"

class QDialog;
class QHelperToolTips;

class QHelperPushButton : public QPushButton {
  Q_OBJECT

 public:
  class QImageButtonStyle : public QProxyStyleBaseButton {
   public:
    QImageButtonStyle(const QString &path, int rows, int columns, int column);
    void paintButton(QPainter *painter, const QButtonStatus &status,
                     const QStyleOptionButton *button, const QStyleOption *option,
                     const QWidget *widget) const override;
    // The strip row painted for a status, clamped to the strip's last row.
    int rowFor(int status) const;

    QImageHelper image;
    QImageHelper mask;
    int column = 0;
    int rows = 0;
    int columns = 0;
  };

  QHelperPushButton(QWidget *parent, QString tipText, QString imagePath, int rows, int columns,
                    int column);
  QHelperPushButton(QWidget *parent, QDialog *customDialog);
  ~QHelperPushButton() override;

  void setToolTipText(const QString &text);
  QString toolTipText() const;
  bool toolTipIsVisible() const;
  void setWidth(int width, int labelWidth);
  void setLeftSpace(int space) { leftSpace = space; }
  void setTopSpace(int space) { topSpace = space; }
  void setImage(const QString &path, int rows, int columns, int column);
  void setMask(const QString &path, int rows, int columns);

  QHelperToolTips *bubble() const { return tip; }
  QImageButtonStyle *imageStyle() const { return buttonStyle; }

 signals:
  void sig_enter();

 protected:
  bool eventFilter(QObject *watched, QEvent *event) override;
  void paintEvent(QPaintEvent *event) override;

 private:
  void setUp();

  QImageButtonStyle *buttonStyle = nullptr;
  QHelperToolTips *tip = nullptr;
  QWidget *customDialog = nullptr;
  int leftSpace = -22;
  int topSpace = 2;
};
