// A flat text button with an icon at its left, a hover background, a checked text colour and
// an optional width that grows with its text.
#pragma once

#include <QColor>
#include <QPushButton>

#include "qtessella/QImageHelper.h"
#include "qtessella/QProxyStyleBaseButton.h"

class QTextButtonWithIcon2 : public QPushButton {
  Q_OBJECT

 public:
  class QToolBarButtonStyle : public QProxyStyleBaseButton {
   public:
    QToolBarButtonStyle(const QString &path, int rows, int columns, int columnIndex);
    void paintButton(QPainter *painter, const QButtonStatus &status,
                     const QStyleOptionButton *button, const QStyleOption *option,
                     const QWidget *widget) const override;
    void setChecked(bool on) { checked = on; }
    int getWidthWithoutText() const {
      return leftSpacing + midSpacing + iconSize.width() + textRightPadding;
    }

    QImageHelper image;
    QImageHelper mask;
    int columnIndex = 0;
    int rows = 0;
    int columns = 0;
    int leftSpacing = 10;
    int midSpacing = 10;
    int fontSize = 16;
    int textRightPadding = 0;
    bool checked = false;
    QSize iconSize{-1, -1};
    QColor textNormalColor{"#7381A0"};
    QColor textHoverColor{"#347BF6"};
    QColor textPressedColor{"#347BF6"};
    QColor checkedTextColor{"#347BF6"};
    QColor bkHoverColor{255, 255, 255, 0};
    double opacity = 1.0;
    bool autoResizeFromText = false;
  };

  QTextButtonWithIcon2(QWidget *parent, QString imagePath, int rows, int columns,
                       int columnIndex);
  ~QTextButtonWithIcon2() override;

  void setImage(QString path, int rows, int columns, int columnIndex);
  void setLeftSpacing(int value);
  void setMidSpacing(int value);
  void setFontSize(int value);
  void setTextNomalColor(QColor c);
  void setTextColor(QColor normal, QColor hover, QColor pressed);
  void setIconSize(QSize size);
  void setMask(QString path, int rows, int columns);
  void setTextRightPadding(int value);
  void setBackgroundHoverColor(QColor c);
  void setAutoResizeAccordingFromText(bool on) { style->autoResizeFromText = on; }
  void setText(const QString &text);

  QToolBarButtonStyle *buttonStyle() const { return style; }

 public slots:
  void slot_opacity_changed(double op);
  void slot_remote_window_style_changed(int) { update(); }

 protected:
  bool eventFilter(QObject *watched, QEvent *event) override;
  void paintEvent(QPaintEvent *event) override;
  void resizeEvent(QResizeEvent *event) override;

 private:
  // The width the text needs, or -1 when the button does not follow its text.
  int widthForText() const;

  QToolBarButtonStyle *style = nullptr;
};
