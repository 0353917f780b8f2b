// A painted row body for the recording dialog's quality and frame-rate menus: a check mark, a
// main text and an optional smaller second line, with an optional help hot spot that opens a
// help bubble. The menu row that wraps it receives the clicks.
#pragma once

#include <QColor>
#include <QRect>
#include <QWidget>

#include "qtessella/QImageHelper.h"

class CHelperToolTips2;

class QWidgetCheckRecordActionCustom : public QWidget {
  Q_OBJECT

 public:
  QWidgetCheckRecordActionCustom(QWidget *parent, QString helpText, QString subText);

  void setText(const QString &text);
  void setText1(const QString &text);
  void setText1Wrap(bool wrap);
  void setShowChecked(bool show);
  void setShowHelpBtn(bool show);
  void setEnabled(bool enabled);
  bool isEnabled() const { return enabledFlag; }
  void setChecked(bool checked);
  bool isChecked() const { return checkedFlag; }
  void setLeftSpacing(int spacing);
  void setRightSpacing(int spacing);
  void updateWidth() {}

  CHelperToolTips2 *helpBubble() const { return bubble; }
  QRect helpHotSpot() const { return hotSpot; }
  QRect lastTextRect() const { return drawnText; }
  QRect lastSubTextRect() const { return drawnSubText; }
  int pointerState() const { return pointer; }

 signals:
  void signalMenuCloseEnabled(bool enabled);

 protected:
  bool eventFilter(QObject *watched, QEvent *event) override;
  void paintEvent(QPaintEvent *event) override;
  void showEvent(QShowEvent *event) override;

 private:
  QString text;
  QString subText;
  bool subTextWraps = false;
  QImageHelper checkImage;
  int leftSpacing = 12;
  int rightSpacing = 12;
  bool showHelp = false;
  bool checkedFlag = false;
  bool enabledFlag = true;
  bool oddScale = false;
  bool showCheck = false;
  QRect hotSpot;
  int pointer = 0;
  CHelperToolTips2 *bubble = nullptr;
  QColor hoverBackground{"#E8F2FE"};
  QColor pressedBackground{"#E0EEFF"};
  QColor textColour{"#2E323D"};
  QColor highlightedText{"#347BF6"};
  QColor disabledText{0x2E, 0x32, 0x3D, 76};
  QRect drawnText;
  QRect drawnSubText;
};
