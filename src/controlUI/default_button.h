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

// The body and text colours of a default button per state: 0 normal, 1 hover, 2 pressed,
// 3 disabled. Other states have no body and an invalid text colour.
struct DefaultButtonColours {
  QList<QColor> bodies[4];
  QColor texts[4];
  int radius = 3;

  void set(QList<QColor> normal, QList<QColor> hover, QList<QColor> pressed,
           QList<QColor> disabled, int cornerRadius, QColor normalText, QColor hoverText,
           QColor pressedText, QColor disabledText);
  const QList<QColor> &body(int status) const;
  QColor text(int status) const;
};

// The help text of a default button and the state its mouse events lead to. The program
// shows the text in a bubble under the button while the mouse is over it; the crash
// uploader's build (ZEPH_DEFAULT_BUTTON_TOOLTIP) makes it the widget's tool tip.
class DefaultButtonHelp {
 public:
  void setText(QPushButton *button, const QString &text);
  QString text() const;
  QWidget *bubble() const;
  // Applies a mouse event to `status` (and the bubble); true when the status changed.
  bool track(QPushButton *button, QObject *watched, QEvent *event, int &status);

 private:
#ifdef ZEPH_DEFAULT_BUTTON_TOOLTIP
  QString helpText;
#else
  QHelperToolTips *helpTip = nullptr;  // a child of the button once made
#endif
  QPoint offset{-28, 2};  // from the button's bottom centre
};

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
  void setToolTipText(const QString &text) { help.setText(this, text); }
  QString toolTipText() const { return help.text(); }
  void startLoading();
  void stopLoading();

  int currentStatus() const { return status; }
  int spinnerAngle() const { return angle; }
  bool isLoading() const { return loading; }
  QWidget *helpBubble() const { return help.bubble(); }

 public slots:
  void setEnabled(bool enabled);
  void setDisabled(bool disabled);
  void onLoadTimer();

 protected:
  bool eventFilter(QObject *watched, QEvent *event) override;
  void paintEvent(QPaintEvent *event) override;

 private:
  int status = 0;
  int angle = 0;
  DefaultButtonColours colours;
  QImageHelper *loadingIcon = nullptr;
  bool loading = false;
  QTimer loadTimer;
  DefaultButtonHelp help;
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
  void setToolTipText(const QString &text) { help.setText(this, text); }
  QString toolTipText() const { return help.text(); }
  void setMargin(QMargins value) { margin = value; }
  void setBorderColor(QColor normal, QColor hover, QColor pressed, QColor disabled);

  int currentStatus() const { return status; }
  QWidget *helpBubble() const { return help.bubble(); }

 public slots:
  void setEnabled(bool enabled);
  void setDisabled(bool disabled);

 protected:
  bool eventFilter(QObject *watched, QEvent *event) override;
  void paintEvent(QPaintEvent *event) override;

 private:
  int status = 0;
  DefaultButtonColours colours;
  QColor borderColours[4] = {QColor(0, 0, 0, 0), QColor(0, 0, 0, 0), QColor(0, 0, 0, 0),
                             QColor(0, 0, 0, 0)};
  QMargins margin;
  DefaultButtonHelp help;
};

class QBluePushButtonRound3 : public QDefaultButton {
  Q_OBJECT

 public:
  explicit QBluePushButtonRound3(QWidget *parent);
};
