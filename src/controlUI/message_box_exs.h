// The program's one message box: a frameless, application-modal rounded panel with an icon,
// a bold title, a message, an optional check box, up to two links and up to three buttons.
// Callers pass a style word and a button word and get one result word back:
//   style bits 24-31 icon kind (2 question, 3 error, 4 success, 5 notice), bits 0-7 body kind
//   (1 icon layout, 2 without icon, 3 dark agreement layout);
//   buttons bits 0-7, 8-15, 16-23 the codes of buttons 1-3 (0 hides one), bits 24-27 the button
//   that counts down, bits 28-31 the check box (0 none, 1 initially checked, else unchecked);
//   result: the clicked button's code | 0x10000000 checked / 0x20000000 unchecked, | 0x10 when
//   the count-down ran out, | 4 when the box closed without a button.
#pragma once

#include <QElapsedTimer>
#include <QList>
#include <QString>
#include <QTimer>

#include "qtessella/QShadowWindow.h"

class QCheckBoxSc;
class QLabel;
class QPushButton;
class QSvgLabelSc;
class QVBoxLayout;

class QMessageBoxExs : public QBaseDialog {
  Q_OBJECT

 public:
  static constexpr unsigned int kResultClosed = 0x4;
  static constexpr unsigned int kResultCountdownExpired = 0x10;
  static constexpr unsigned int kResultChecked = 0x10000000;
  static constexpr unsigned int kResultUnchecked = 0x20000000;

  QMessageBoxExs(QWidget *parent, const QString &text, const QString &title, unsigned int style,
                 unsigned int buttons, const QString &button1, const QString &button2,
                 const QString &button3, int countdownSeconds);
  QMessageBoxExs(QWidget *parent, const QString &text, const QString &title,
                 const QString &checkBoxText, unsigned int style, unsigned int buttons,
                 const QString &button1, const QString &button2, const QString &button3,
                 int countdownSeconds);
  QMessageBoxExs(QWidget *parent, const QString &text, const QString &title, unsigned int style,
                 unsigned int buttons, unsigned int buttonStyle, const QString &button1,
                 const QString &button2, const QString &button3, int countdownSeconds);
  QMessageBoxExs(QWidget *parent, const QString &text, const QString &title, QString linkText,
                 QString linkUrl, unsigned int style, unsigned int buttons, const QString &button1,
                 const QString &button2, const QString &button3);
  QMessageBoxExs(QWidget *parent, const QString &text, const QString &title, QString link1Text,
                 QString link1Url, QString link2Text, QString link2Url, unsigned int style,
                 unsigned int buttons, const QString &button1, const QString &button2,
                 const QString &button3);
  ~QMessageBoxExs() override;

  static unsigned int create(QWidget *parent, const QString &text, const QString &title,
                             unsigned int style, unsigned int buttons, const QString &button1,
                             const QString &button2, const QString &button3,
                             int countdownSeconds = -1, bool centerOnParent = false);
  static unsigned int create(QWidget *parent, const QString &text, const QString &title,
                             const QString &checkBoxText, unsigned int style, unsigned int buttons,
                             const QString &button1, const QString &button2, const QString &button3,
                             int countdownSeconds = -1, bool centerOnParent = false);
  static unsigned int create(QWidget *parent, const QString &text, const QString &title,
                             unsigned int style, unsigned int buttons, unsigned int buttonStyle,
                             const QString &button1, const QString &button2, const QString &button3,
                             int countdownSeconds = -1, bool centerOnParent = false);
  static unsigned int createS(QWidget *parent, const QString &text, const QString &title,
                              unsigned int style, unsigned int buttons, const QString &button1,
                              const QString &button2, const QString &button3,
                              int countdownSeconds = -1);
  static unsigned int createWithLink(QWidget *parent, const QString &text, const QString &title,
                                     unsigned int style, unsigned int buttons, QString linkText,
                                     QString linkUrl, const QString &button1,
                                     const QString &button2, const QString &button3,
                                     bool centerOnParent = false);
  static unsigned int createWithTwoLink(QWidget *parent, const QString &text, const QString &title,
                                        unsigned int style, unsigned int buttons, QString link1Text,
                                        QString link1Url, QString link2Text, QString link2Url,
                                        const QString &button1, const QString &button2,
                                        const QString &button3);

  unsigned int messageResult() const { return resultWord; }
  // The title and message as given, before fitting into the labels.
  const QString &titleString() const { return title; }
  const QString &messageString() const { return message; }
  // Ending the dialog by reject, accept or done counts as a close without a button.
  void done(int code) override;
  QPushButton *button(int number) const;  // 1 to 3
  QCheckBoxSc *checkBox() const { return checkBoxWidget; }
  QLabel *titleLabel() const { return titleText; }
  QLabel *messageLabel() const { return messageText; }
  QWidget *titleRowWidget() const { return titleRow; }
  QWidget *messageBodyWidget() const { return messageBody; }
  QWidget *buttonRowWidget() const { return buttonRow; }
  QSvgLabelSc *iconLabel() const { return icon; }

 signals:
  void signalClosed();

 private slots:
  void onBtnClick();
  void onTimeRefresh();
  void onCheckBoxClick();

 protected:
  void closeEvent(QCloseEvent *event) override;
  void keyPressEvent(QKeyEvent *event) override;
  void showEvent(QShowEvent *event) override;

 private:
  struct Link {
    QString text;
    QString url;
  };

  QMessageBoxExs(QWidget *parent, const QString &text, const QString &title,
                 const QString &checkBoxText, unsigned int style, unsigned int buttons,
                 unsigned int buttonStyle, const QString &button1, const QString &button2,
                 const QString &button3, int countdownSeconds, QList<Link> links);

  void build();
  void buildContent();
  void buildTitleRow();
  QWidget *buildMessageBody();
  QWidget *buildAgreementBody();
  void buildButtonRow();
  void buildLayout();
  void startCountdown();
  int countdownButton() const;
  void grow(int extra);
  void finishClose();
  unsigned int checkBoxContribution() const;
  static unsigned int runLocalLoop(QMessageBoxExs &box, QWidget *parent, bool centerOnParent);

  QWidget *titleRow = nullptr;
  QString title;
  QString buttonTexts[3];
  QString message;
  QPushButton *buttons[3] = {nullptr, nullptr, nullptr};
  QSvgLabelSc *icon = nullptr;
  QCheckBoxSc *checkBoxWidget = nullptr;
  QString checkBoxText;
  unsigned int iconKind = 0;
  unsigned int bodyKind = 0;
  unsigned int buttonWord = 0;
  unsigned int buttonStyle = 0;
  QList<Link> links;
  QTimer countdownTimer;
  QElapsedTimer countdownClock;
  int countdownSeconds = -1;
  unsigned int resultWord = 0;
  QStringList buttonTextTemplates;
  bool closedWithoutButton = true;
  bool closeReported = false;

  QLabel *titleText = nullptr;
  QLabel *messageText = nullptr;
  QWidget *messageBody = nullptr;
  QWidget *buttonRow = nullptr;
};
