#include "qtessella/QShadowSc.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include "qtessella/QPushButtonSc.h"

namespace {

const QString kFailureSheet = QStringLiteral(":/Img/res/icon_shadow_default.svg");
constexpr int kSheetRows = 8;
constexpr int kSheetColumns = 2;

QWidget *gap(QWidget *parent, int height) {
  auto *widget = new QWidget(parent);
  widget->setFixedSize(1, height);
  widget->setProperty("HEIGHT", height);
  return widget;
}

QPushButtonSc *failureButton(QWidget *parent, const QString &text) {
  auto *button = new QPushButtonSc(QPushButtonSc::BackgroundGrayOutline, text, QSize(), parent);
  button->setFixedHeight(32);
  button->setMinimumWidth(88);
  return button;
}

}  // namespace

QShadowSc::QShadowSc(QWidget *parent, int topSpace, bool showSecondButton) : QWidget(parent) {
  buildDefaultPages(topSpace, showSecondButton);
  buildFrame();
}

QShadowSc::QShadowSc(QWidget *parent, QString) : QWidget(parent) { buildFrame(); }

void QShadowSc::buildDefaultPages(int topSpace, bool showSecondButton) {
  auto *loadingPage = new QWidget;
  loadingPage->setObjectName(QStringLiteral("WDG_LOADING"));
  loadingAnimation = new QRotateCtrlSc(loadingPage, false, QStringLiteral(":/Img/res/icon_loading.svg"),
                                       1, 1, 0, 0);
  loadingAnimation->setFixedSize(56, 56);
  loadingText.setObjectName(QStringLiteral("LAB_LOADING_TEXT"));
  loadingText.setStyleSheet(QStringLiteral("QLabel#LAB_LOADING_TEXT{ color:#8E9AA9; }"));
  loadingText.hide();
  auto *loadingLayout = new QVBoxLayout(loadingPage);
  loadingLayout->setContentsMargins(0, 0, 0, 0);
  loadingLayout->setSpacing(0);
  if (topSpace <= 0) {
    loadingLayout->addStretch(1);
  } else {
    loadingLayout->addSpacing(topSpace);
  }
  loadingLayout->addWidget(loadingAnimation, 0, Qt::AlignHCenter);
  loadingLayout->addSpacing(2);
  loadingLayout->addWidget(&loadingText, 0, Qt::AlignHCenter);
  loadingLayout->addStretch(1);

  auto *failedPage = new QWidget;
  failedPage->setObjectName(QStringLiteral("WDG_FAILED"));
  failureImage.setFixedSize(140, 140);
  failureImage.setSvg(kFailureSheet, kSheetRows, kSheetColumns, 0, 0);
  failedText.setObjectName(QStringLiteral("LAB_TEXT"));
  failedText.setStyleSheet(QStringLiteral("QLabel#LAB_TEXT{ color:#8E9AA9;}"));
  failedText.setText(tr("数据加载失败，请重试！"));
  failedText.setFixedHeight(18);
  firstButton = failureButton(failedPage, tr("重试"));
  firstButton->setProperty("HIDE", false);
  connect(firstButton, &QPushButton::clicked, this, &QShadowSc::signalBtnClicked);
  secondButton = failureButton(failedPage, tr("关闭"));
  secondButton->setProperty("HIDE", !showSecondButton);
  secondButton->setVisible(showSecondButton);
  connect(secondButton, &QPushButton::clicked, this, &QShadowSc::signalBtn2Clicked);
  textGap = gap(failedPage, 2);
  buttonGap = gap(failedPage, 32);
  auto *buttons = new QHBoxLayout;
  buttons->setContentsMargins(0, 0, 0, 0);
  buttons->setSpacing(20);
  buttons->addStretch(1);
  buttons->addWidget(firstButton);
  buttons->addWidget(secondButton);
  buttons->addStretch(1);
  auto *failedLayout = new QVBoxLayout(failedPage);
  failedLayout->setContentsMargins(0, 0, 0, 0);
  failedLayout->setSpacing(0);
  if (topSpace <= 0) {
    failedLayout->addStretch(10);
  } else {
    failedLayout->addSpacing(topSpace);
  }
  failedLayout->addWidget(&failureImage, 0, Qt::AlignHCenter);
  failedLayout->addWidget(textGap);
  failedLayout->addWidget(&failedText, 0, Qt::AlignHCenter);
  failedLayout->addWidget(buttonGap);
  failedLayout->addLayout(buttons);
  failedLayout->addStretch(topSpace <= 0 ? 13 : 1);

  addWidget(loadingPage);
  addWidget(failedPage);
}

void QShadowSc::buildFrame() {
  setWindowFlags(windowFlags() | Qt::FramelessWindowHint);
  setAutoFillBackground(true);
  QPalette palette = this->palette();
  palette.setColor(QPalette::All, QPalette::Window, QColor(0xFF, 0xFF, 0xFF));
  setPalette(palette);
  setObjectName(QStringLiteral("QShadowBNSN"));
  pageStack.setObjectName(QStringLiteral("STACK_MAIN"));
  auto *layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  layout->addWidget(&pageStack);
  pageStack.setCurrentIndex(0);
  hide();
  installEventFilter(this);
  if (parentWidget() != nullptr) parentWidget()->installEventFilter(this);
}

QWidget *QShadowSc::addWidget(QWidget *page, int *index) {
  if (page == nullptr) return page;
  const int at = pageStack.addWidget(page);
  page->setProperty("IDX", at);
  if (index != nullptr) *index = at;
  return page;
}

void QShadowSc::raiseAndShow() {
  raise();
  show();
}

void QShadowSc::showShadow(SW_TYPE type) {
  if (loadingAnimation != nullptr) loadingAnimation->stop();
  if (pageStack.count() < 2) return;
  switch (type) {
    case SW_LOADING:
      showPending = true;
      if (loadingAnimation != nullptr) loadingAnimation->start(30, 10);
      pageStack.setCurrentIndex(0);
      raiseAndShow();
      break;
    case SW_FAILED:
      showPending = true;
      pageStack.setCurrentIndex(1);
      raiseAndShow();
      break;
    case SW_HIDE:
      showPending = false;
      hide();
      break;
    default:
      break;
  }
}

void QShadowSc::showShadow(const QPixmap &image, const QString &text, int buttons) {
  if (pageStack.count() < 1) return;
  pageStack.setCurrentIndex(1);
  failureImage.setPixmap(image);
  setFailedText(text);
  if (firstButton == nullptr || secondButton == nullptr) return;
  if (buttons == 0) {
    firstButton->hide();
    secondButton->hide();
  } else if (buttons == 1) {
    firstButton->show();
    secondButton->hide();
  } else if (buttons == 2) {
    firstButton->show();
    secondButton->show();
  }
}

void QShadowSc::showCustom(int index) {
  if (index < 0 || index >= pageStack.count()) return;
  showPending = true;
  pageStack.setCurrentIndex(index);
  show();
}

void QShadowSc::hideButton(bool hide, int which) {
  QPushButtonSc *button = which == 0 ? firstButton : secondButton;
  if (button == nullptr) return;
  button->setVisible(!hide);
  button->setProperty("HIDE", hide);
  if (buttonGap == nullptr) return;
  const bool bothHidden = firstButton != nullptr && secondButton != nullptr &&
                          firstButton->property("HIDE").toBool() &&
                          secondButton->property("HIDE").toBool();
  buttonGap->setFixedHeight(bothHidden ? 1 : buttonGap->property("HEIGHT").toInt());
}

QWidget *QShadowSc::getButton(int which) { return which == 1 ? firstButton : secondButton; }

void QShadowSc::setLoadingText(const QString &text) {
  loadingText.setText(text);
  loadingText.setVisible(!text.isEmpty());
}

void QShadowSc::setFailedText(const QString &text) {
  failedText.setText(text);
  failedText.setVisible(!text.isEmpty());
}

void QShadowSc::setTextPadding(int imageGap, int buttonGapHeight) {
  if (textGap != nullptr && imageGap >= 0) textGap->setFixedHeight(imageGap == 0 ? 1 : imageGap);
  if (buttonGap == nullptr || buttonGapHeight < 0) return;
  const int height = buttonGapHeight == 0 ? 1 : buttonGapHeight;
  buttonGap->setFixedHeight(height);
  buttonGap->setProperty("HEIGHT", height);
}

void QShadowSc::resetTopPadding(int page, int height) {
  QWidget *widget = pageStack.widget(page);
  if (widget == nullptr || widget->layout() == nullptr) return;
  auto *layout = qobject_cast<QBoxLayout *>(widget->layout());
  if (layout == nullptr || layout->count() == 0) return;
  delete layout->takeAt(0);
  layout->insertSpacing(0, height);
  widget->update();
  update();
}

void QShadowSc::setTopPadding(int height) {
  if (topPaddingWidget != nullptr) topPaddingWidget->setFixedHeight(height);
}

void QShadowSc::followParent() {
  QWidget *host = parentWidget();
  if (host == nullptr) return;
  int height = host->height();
  if (followsParent) {
    height -= topOffset;
    setFixedSize(host->width(), height);
    move(0, topOffset);
  }
  if (bottomMarginRatio <= 0 || pageStack.count() < 2) return;
  QLayout *first = pageStack.widget(0)->layout();
  QLayout *second = pageStack.widget(1)->layout();
  if (first == nullptr || second == nullptr) return;
  const int bottom = int(bottomMarginRatio * height);
  first->setContentsMargins(0, 0, 0, bottom);
  second->setContentsMargins(0, 0, 0, bottom);
}

bool QShadowSc::eventFilter(QObject *watched, QEvent *event) {
  if ((watched == this && event->type() == QEvent::Show) ||
      (watched == parentWidget() && event->type() == QEvent::Resize)) {
    followParent();
  }
  if (watched == parentWidget() && event->type() == QEvent::Show && showPending) {
    showPending = false;
    raiseAndShow();
  }
  return QWidget::eventFilter(watched, event);
}

QShadow::QShadow(QWidget *parent, int topSpace, bool showSecondButton)
    : QShadowSc(parent, topSpace, showSecondButton) {
  failureImage.setSvg(0, 0);
}

void QShadow::setFixedSize(int width, int height) {
  if (height < 0) return;
  QShadowSc::setFixedSize(width, height);
  pageStack.setFixedSize(width, height);
}

void QShadow::setButtonText(const QString &text) {
  if (firstButton != nullptr) firstButton->setText(text);
}

QString QShadow::getButtonText() const {
  return firstButton != nullptr ? firstButton->text() : QString();
}

void QShadow::enableButton(bool enable) {
  if (firstButton != nullptr) firstButton->setEnabled(enable);
}

QWidget *QShadow::getButton() { return firstButton; }

void QShadow::setText(const QString &text) { setFailedText(text); }

void QShadow::showFailurePage() {
  pageStack.setCurrentIndex(1);
  showPending = true;
  show();
}

void QShadow::showShadow(SW_TYPE type, const QString &text, const QString &buttonText) {
  if (type > SW_HIDE) return;
  auto textOr = [](const QString &given, const QString &fallback) {
    return given.isEmpty() ? fallback : given;
  };
  switch (type) {
    case SW_FAILED:
      shownCell = QPoint(0, 0);
      failureImage.setSvg(0, 0);
      setFailedText(textOr(text, tr("数据加载失败，请重试")));
      setButtonText(textOr(buttonText, tr("重试")));
      break;
    case SW_NODATA:
      setFailedText(textOr(text, tr("无数据")));
      setButtonText(textOr(buttonText, tr("去下载")));
      break;
    case SW_NOPATCH:
      setFailedText(textOr(text, tr("设备未安装 Afc2 越狱补丁")));
      setButtonText(textOr(buttonText, tr("安装Afc2补丁")));
      break;
    default:
      QShadowSc::showShadow(type);
      return;
  }
  if (pageStack.count() >= 2) showFailurePage();
}

void QShadow::showShadow(SW_TYPE type, _SW_ICON_TYPE icon, const QString &text,
                         const QString &buttonText) {
  if (type != SW_NODATA) {
    showShadow(type, text, QString());
    return;
  }
  if (icon < ICON_FAILED || icon > ICON_NO_AUDIO_FILE) return;
  static const char *const kTexts[] = {
      QT_TR_NOOP("数据加载失败，请重试"), QT_TR_NOOP("无视频"), QT_TR_NOOP("无照片"),
      QT_TR_NOOP("无音乐"), QT_TR_NOOP("无电子书"), QT_TR_NOOP("无铃声"),
      QT_TR_NOOP("无相关内容"), QT_TR_NOOP("无应用和游戏"), QT_TR_NOOP("无相关内容"),
      QT_TR_NOOP("无文件"), QT_TR_NOOP("未安装"), QT_TR_NOOP("无语音备忘录"),
      QT_TR_NOOP("无日历"), QT_TR_NOOP("无短信"), QT_TR_NOOP("无通话记录"),
      QT_TR_NOOP("无音频文件")};
  shownCell = QPoint(icon / 2, icon % 2);
  failureImage.setSvg(shownCell.x(), shownCell.y());
  showPending = true;
  showShadow(SW_NODATA, text.isEmpty() ? tr(kTexts[icon]) : text, buttonText);
  show();
}
