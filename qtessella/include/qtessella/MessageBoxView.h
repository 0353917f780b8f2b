// The library's message boxes on the shadow window: a box answering with a numeric result
// after it closes, a progress window the user cannot close, and a progress bar with a memory
// gauge mode.
#pragma once

#include <QString>

#include <memory>

#include "qtessella/QShadowWindow.h"
#include "qtessella/QSvgLabelSc.h"
#include "qtessella/qtessella_export.h"

class QCheckBoxSc;
class QLabel;
class QPushButton;
class QPushButtonSc;
class QTimer;

class QTESSELLA_EXPORT MessageBoxView : public QShadowWindow {
  Q_OBJECT

 public:
  enum CountType { CountThirdButton = 0, CountFirstButton = 1, CountClose = 2 };
  // The answers, in the common message-box numbering.
  enum Answer { AnswerOk = 1, AnswerCancel = 2, AnswerYes = 6, AnswerNo = 7, CheckedBonus = 12 };

  MessageBoxView(QWidget *parent, const QString &title, unsigned int style);
  ~MessageBoxView() override;

  void setText(const QString &first, const QString &second, const QString &third);
  void showCheckBox(bool show, const QString &text);
  void showCounting(bool show, int seconds, const QString &format, CountType type);
  void showHelpLink(bool show, const QString &text, const QString &url);
  virtual void init(const QString &text, const QString &secondText);
  int MessageBoxResult() const { return result; }
  virtual int checkBoxResult();
  void resizeButtons(QSize first, QSize second, QSize third);
  void setUsbBlueOkButton();

  QPushButtonSc *button(int which) const;  // 1 first, 2 second, 3 third
  QCheckBoxSc *checkBox() const { return checkBoxWidget; }
  QLabel *countLabel() const { return countLabelWidget; }
  QLabel *textLabel() const { return firstTextLabel; }
  int iconCell() const;  // the icon sheet's cell, -1 for none

 protected slots:
  void slot_btn_closed();

 private slots:
  void slotOkButtonClicked();
  void slotNoButtonClicked();
  void slotCancelButtonClicked();
  void slotUpdateCount();
  void slotEndCount();

 protected:
  bool eventFilter(QObject *watched, QEvent *event) override;
  void keyPressEvent(QKeyEvent *event) override;

 private:
  int buttonSet() const;
  int defaultButtonValue() const;
  QPushButtonSc *countedButton() const;
  void buildCaption(const QString &title);
  void buildButtons(class QHBoxLayout *row);
  void startCounting();
  void answer(int value);
  bool copyIfAsked(QKeyEvent *event);

  int result = AnswerCancel;
  QSvgLabelSc *icon = nullptr;
  QLabel *titleLabel = nullptr;
  QString firstText, secondText, thirdText;
  QWidget *caption = nullptr;
  unsigned int styleWord = 0;
  QPushButtonSc *thirdButton = nullptr;
  QPushButtonSc *secondButton = nullptr;
  QPushButtonSc *firstButton = nullptr;
  QString checkBoxText, countFormat, helpLinkText, helpLinkUrl;
  QCheckBoxSc *checkBoxWidget = nullptr;
  QLabel *firstTextLabel = nullptr;
  QLabel *secondTextLabel = nullptr;
  QLabel *countLabelWidget = nullptr;
  bool checkBoxShown = false;
  bool countingShown = false;
  bool helpLinkShown = false;
  int count = 0;
  CountType countType = CountThirdButton;
  std::shared_ptr<QTimer> countTimer;
  bool built = false;
};

class QTESSELLA_EXPORT QZephProgressMessageBox : public QShadowWindow {
  Q_OBJECT

 public:
  QZephProgressMessageBox(QWidget *parent, const QString &title);

  void allowCancel(bool allow, bool withButton);
  void showBottomLayout(bool show);
  void setHelpLink(const QString &text, const QString &url);
  void init(bool unused);
  void setStatusText(const QString &status, const QString &target, const QString &text,
                     const QString &value);
  void updateStatusText(const QString &text, const QString &value);
  void updateStatusTextMuti(const QString &text, const QString &value);
  void showMutiProgress();
  void setValue(int value);
  void setSingleValue(int value);
  void showAnimation(bool on);
  void showHelpLink(bool show);
  void hideCancelBtn(bool hide);
  QPushButtonSc *getCancelBtn() const { return cancelButton; }
  void setCloseBtnEnable(bool enable);
  QString title() const { return titleText; }

 signals:
  void signalCancelOrCloseBtnClicked(int);

 private slots:
  void slot_btn_closed();

 protected:
  void closeEvent(QCloseEvent *event) override;

 private:
  QPushButtonSc *cancelButton = nullptr;
  bool cancelAllowed = true;
  bool cancelButtonWanted = true;
  bool bottomRowShown = true;
  bool itemProgressShown = false;
  QLabel *statusLabel = nullptr;
  QLabel *targetLabel = nullptr;
  QLabel *totalValueLabel = nullptr;
  QLabel *itemValueLabel = nullptr;
  QLabel *bottomStatusLabel = nullptr;
  QLabel *itemStatusLabel = nullptr;
  QProgressSc *totalBar = nullptr;
  QProgressSc *itemBar = nullptr;
  QString titleText;
  QWidget *itemRow = nullptr;
  QWidget *totalRow = nullptr;
  QWidget *topGap = nullptr;
  QString helpText, helpUrl;
  QPushButton *helpLinkButton = nullptr;
  bool closeRequested = false;
};

class QTESSELLA_EXPORT QProgressEx : public QProgressSc {
  Q_OBJECT

 public:
  explicit QProgressEx(QWidget *parent = nullptr, bool animate = true);

  void setMemmoeryProgress(bool memory);
  void setMemoeryValue(unsigned long long bytes);
  int currentValue() const { return getValue(); }

  static QColor memoryColour(unsigned long long bytes);

 protected:
  void paintEvent(QPaintEvent *event) override;

 private:
  bool memoryMode = false;
  unsigned long long memoryValue = 0;
};
