// The program's filled action buttons: a rounded body from one colour or a diagonal gradient
// per state and centred 14-pixel text. QDefaultButton adds a loading spinner; both show a help
// text under the button while the mouse is over it (the crash uploader's build shows it as the
// standard tool tip instead, see ZEPH_DEFAULT_BUTTON_TOOLTIP).
#pragma once

#include <QColor>
#include <QList>
#include <QMargins>
#include <QPoint>
#include <QPushButton>
#include <QTimer>

class QImageHelper;
class QHelperToolTips;

class QDefaultButton : public QPushButton {
  Q_OBJECT

 public:
  explicit QDefaultButton(QWidget *parent);
  QDefaultButton(QWidget *parent, QList<QColor> normal, QList<QColor> hover,
                 QList<QColor> pressed, QList<QColor> disabled, int radius, QColor normalText,
                 QColor hoverText, QColor pressedText, QColor disabledText);
  ~QDefaultButton() override;

  void initLoadIcon();
  void setColor(QList<QColor> normal, QList<QColor> hover, QList<QColor> pressed,
                QList<QColor> disabled, int radius, QColor normalText, QColor hoverText,
                QColor pressedText, QColor disabledText);
  void setToolTipText(const QString &text);
  QString toolTipText() const;
  void startLoading();
  void stopLoading();

  int currentStatus() const { return status; }
  int spinnerAngle() const { return angle; }
  bool isLoading() const { return loading; }
  QWidget *helpBubble() const;

 public slots:
  void setEnabled(bool enabled);
  void setDisabled(bool disabled);
  void onLoadTimer();

 protected:
  bool eventFilter(QObject *watched, QEvent *event) override;
  void paintEvent(QPaintEvent *event) override;

 private:
  int status = 0;
  int radius = 3;
  int angle = 0;
  QList<QColor> normalColors, hoverColors, pressedColors, disabledColors;
  QColor normalTextColor, hoverTextColor, pressedTextColor, disabledTextColor;
  QImageHelper *loadingIcon = nullptr;
  bool loading = false;
  QTimer loadTimer;
#ifdef ZEPH_DEFAULT_BUTTON_TOOLTIP
  QString helpText;
#else
  QHelperToolTips *helpTip = nullptr;
#endif
  QPoint helpTipOffset{-28, 2};
};

class QVipDefaultButton : public QPushButton {
  Q_OBJECT

 public:
  explicit QVipDefaultButton(QWidget *parent);
  QVipDefaultButton(QWidget *parent, QList<QColor> normal, QList<QColor> hover,
                    QList<QColor> pressed, QList<QColor> disabled, int radius,
                    QColor normalText, QColor hoverText, QColor pressedText,
                    QColor disabledText);

  void setColor(QList<QColor> normal, QList<QColor> hover, QList<QColor> pressed,
                QList<QColor> disabled, int radius, QColor normalText, QColor hoverText,
                QColor pressedText, QColor disabledText);
  void setToolTipText(const QString &text);
  QString toolTipText() const;
  void setMargin(QMargins value) { margin = value; }
  void setBorderColor(QColor normal, QColor hover, QColor pressed, QColor disabled);

  int currentStatus() const { return status; }
  QWidget *helpBubble() const;

 public slots:
  void setEnabled(bool enabled);
  void setDisabled(bool disabled);

 protected:
  bool eventFilter(QObject *watched, QEvent *event) override;
  void paintEvent(QPaintEvent *event) override;

 private:
  int status = 0;
  int radius = 3;
  QList<QColor> normalColors, hoverColors, pressedColors, disabledColors;
  QColor normalTextColor, hoverTextColor, pressedTextColor, disabledTextColor;
  QColor normalBorderColor{0, 0, 0, 0};
  QColor hoverBorderColor{0, 0, 0, 0};
  QColor pressedBorderColor{0, 0, 0, 0};
  QColor disabledBorderColor{0, 0, 0, 0};
  QMargins margin;
#ifdef ZEPH_DEFAULT_BUTTON_TOOLTIP
  QString helpText;
#else
  QHelperToolTips *helpTip = nullptr;
#endif
  QPoint helpTipOffset{-28, 2};
};

class QBluePushButtonRound3 : public QDefaultButton {
  Q_OBJECT

 public:
  explicit QBluePushButtonRound3(QWidget *parent);
};
