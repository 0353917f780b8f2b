// An opaque white overlay covering its parent while the parent's content loads or after it
// failed: a stack of pages (loading, failure, or a subclass's own) that follows the parent's
// size. QShadow adds ready-made empty states from a sixteen-cell picture sheet.
#pragma once

#include <QLabel>
#include <QStackedWidget>
#include <QWidget>

#include "qtessella/QSvgLabelSc.h"
#include "qtessella/qtessella_export.h"

class QPushButtonSc;

class QTESSELLA_EXPORT QShadowSc : public QWidget {
  Q_OBJECT

 public:
  enum SW_TYPE { SW_LOADING = 0, SW_FAILED = 1, SW_NODATA = 2, SW_NOPATCH = 3, SW_HIDE = 4 };

  QShadowSc(QWidget *parent, int topSpace, bool showSecondButton);
  QShadowSc(QWidget *parent, QString unused);

  QWidget *addWidget(QWidget *page, int *index = nullptr);
  void showShadow(SW_TYPE type);
  void showShadow(const QPixmap &image, const QString &text, int buttons);
  void showCustom(int index);
  void hideButton(bool hide, int which);
  QWidget *getButton(int which);
  QRotateCtrlSc *getLoading() { return loadingAnimation; }
  void setLoadingText(const QString &text);
  void setFailedText(const QString &text);
  void setTextPadding(int imageGap, int buttonGap);
  void setTopOffeset(int offset) { topOffset = offset; }
  void setBottomOffeset(double ratio) { bottomMarginRatio = ratio; }
  void setManualResizeModel() { followsParent = false; }
  void resetTopPadding(int page, int height);
  void setTopPadding(int height);
  void setMainWindow(QWidget *) {}

  QStackedWidget *stack() { return &pageStack; }
  QLabel *failedLabel() { return &failedText; }
  QSvgLabelSc *failedImage() { return &failureImage; }
  bool isShowPending() const { return showPending; }

 signals:
  void signalBtnClicked();
  void signalBtn2Clicked();

 protected:
  bool eventFilter(QObject *watched, QEvent *event) override;

  double bottomMarginRatio = 0.0;
  int topOffset = 0;
  QWidget *topPaddingWidget = nullptr;
  QStackedWidget pageStack;
  bool followsParent = true;
  bool showPending = false;
  QRotateCtrlSc *loadingAnimation = nullptr;
  QLabel loadingText;
  QSvgLabelSc failureImage;
  QLabel failedText;
  QPushButtonSc *firstButton = nullptr;
  QPushButtonSc *secondButton = nullptr;
  QWidget *textGap = nullptr;
  QWidget *buttonGap = nullptr;

 private:
  void buildFrame();
  void buildDefaultPages(int topSpace, bool showSecondButton);
  void followParent();
  void raiseAndShow();
};

class QTESSELLA_EXPORT QShadow : public QShadowSc {
  Q_OBJECT

 public:
  enum _SW_ICON_TYPE {
    ICON_FAILED = 0, ICON_NO_VIDEO, ICON_NO_PHOTO, ICON_NO_MUSIC, ICON_NO_BOOK,
    ICON_NO_RINGTONE, ICON_NO_CONTENT, ICON_NO_APP, ICON_NO_CONTENT2, ICON_NO_FILE,
    ICON_NOT_INSTALLED, ICON_NO_VOICE_MEMO, ICON_NO_CALENDAR, ICON_NO_MESSAGE,
    ICON_NO_CALL_LOG, ICON_NO_AUDIO_FILE
  };

  QShadow(QWidget *parent, int topSpace, bool showSecondButton);

  void setFixedSize(int width, int height);
  void setButtonText(const QString &text);
  QString getButtonText() const;
  void enableButton(bool enable);
  QWidget *getButton();
  void setText(const QString &text);
  void showShadow(SW_TYPE type, const QString &text, const QString &buttonText);
  void showShadow(SW_TYPE type, _SW_ICON_TYPE icon, const QString &text,
                  const QString &buttonText);
  using QShadowSc::showShadow;

  QPoint failureCell() const { return shownCell; }

 private:
  void showFailurePage();
  QPoint shownCell{0, 0};
};
