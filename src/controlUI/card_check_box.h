// A large checkable tile: a check-box or radio icon at its top left, a title with an optional
// tag, a grey description and an orange note on a rounded, bordered background.
#pragma once

#include <QColor>
#include <QPushButton>

#include "qtessella/QImageHelper.h"
#include "qtessella/QProxyStyleBaseButton.h"

class QCardCheckBox : public QPushButton {
  Q_OBJECT

 public:
  enum BoxType { BoxSquare = 0, BoxRadio = 1 };
  enum CheckBoxState { StateUnchecked = 0, StateChecked = 1, StateHover = 2, StateDisabled = 3 };

  class QCheckBoxSettingStyle : public QProxyStyleBaseButton {
   public:
    QCheckBoxSettingStyle(const QString &path, int rows, int columns, BoxType type);
    void paintButton(QPainter *painter, const QButtonStatus &status,
                     const QStyleOptionButton *button, const QStyleOption *option,
                     const QWidget *widget) const override;

    BoxType boxType;
    int borderWidth = 1;
    int borderRadius = 4;
    QColor borderColor{"#C3C8D5"};
    bool hideBackground = false;
    int rows;
    int columns;
    int leftSpacing = 8;
    int topSpacing = 8;
    int contentLeftSpacing = 8;
    int titleExtraLeftSpacing = 8;
    int titleExtraFontSize = 12;
    int titleExtraRadius = 0;
    int titleExtraPadding = 0;
    int titleExtraWidth = 32;
    int titleExtraHeight = 16;
    bool titleExtraVisible = true;
    QColor titleExtraTextColor{"#7882A0"};
    QColor titleExtraBgColor{0x21, 0x24, 0x29, 0};
    QString titleExtra;
    int titleFontSize = 12;
    QString titleText;
    QString contentText;
    QString noteText;
    bool titleExtraAsIcon = false;
    QImageHelper image;
    QImageHelper titleExtraIcon;
    bool squareReversed = false;
    bool customBackground = false;
    QColor backgroundColors[4] = {QColor(0x21, 0x24, 0x29, 0), QColor("#C3C8D5"),
                                  QColor(0xE1, 0xE6, 0xF0, 0x4C), QColor(0x21, 0x24, 0x29, 0)};
    QColor textColor{"#212429"};
    QColor disabledTextColor{"#C3C8D5"};
    QColor disabledBorderColor{"#E1E6F0"};

   private:
    int iconColumn(bool checked) const;
  };

  QCardCheckBox(QWidget *parent, QCardCheckBox::BoxType type);
  QCardCheckBox(QWidget *parent, QString imagePath, int rows, int columns,
                QCardCheckBox::BoxType type);
  ~QCardCheckBox() override;

  bool hitButton(const QPoint &pos) const override;

  void setImage(QString path, int rows, int columns, int index);
  void setTitleText(QString text);
  void setTitleExtraText(QString text, int width, int height);
  void setTitleExtraIcon(QString path, int width, int height);
  void setTitleExtraVisible(bool visible);
  void setContentText(QString text);
  void setNoteText(QString text);
  void setTopSpacing(int spacing);
  void setLeftSpacing(int iconLeft, int contentLeft);
  void setContentLeftSpacing(int spacing);
  void setTitleExtraLeftSpacing(int spacing);
  void setTitleExtraStyle(QColor textColor, int fontSize, int radius, int padding,
                          QColor bgColor);
  void setSimpleStyle();
  void setBorderStyle(int width, int radius, QColor color);
  void setHideBgStyle(bool hide);
  void reverseSquadIcon(bool reversed);
  void setBackGroundColor(QColor color, CheckBoxState state);
  void setTextColor(QColor color);
  void setDisabledStyle(QColor text, QColor border, QColor background);

  QCheckBoxSettingStyle *cardStyle() const { return style; }

 private:
  QCheckBoxSettingStyle *style = nullptr;
};
