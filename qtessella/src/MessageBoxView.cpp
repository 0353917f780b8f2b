#include "qtessella/MessageBoxView.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDesktopServices>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QTextDocument>
#include <QTimer>
#include <QUrl>
#include <QVBoxLayout>

#include "qtessella/CJsoncpp.h"
#include "qtessella/QCheckBoxSc.h"
#include "qtessella/QPushButtonSc.h"

namespace {

constexpr unsigned int kButtonSetMask = 0xF;
constexpr unsigned int kIconMask = 0x0FFFFFF0;
constexpr int kIconCellNone = -1;

int iconCellFor(unsigned int iconBits) {
  switch (iconBits) {
    case 0x10:
      return 3;
    case 0x20:
      return 2;
    case 0x30:
    case 0x40:
    case 0x70:
    case 0x80:
    case 0x90:
      return 0;
    case 0x100:
      return 1;
    default:
      return kIconCellNone;
  }
}

QString paragraph(const QString &format, const QString &text) {
  return format.arg(QStringLiteral("line-height:19px"), text);
}

void openHelp(const QString &url) {
  QDesktopServices::openUrl(QUrl(url, QUrl::TolerantMode));
}

QLabel *styledLabel(const QString &name, const QString &sheet) {
  auto *label = new QLabel;
  label->setObjectName(name);
  if (!sheet.isEmpty()) label->setStyleSheet(sheet);
  return label;
}

}  // namespace

MessageBoxView::MessageBoxView(QWidget *parent, const QString &title, unsigned int style)
    : QShadowWindow(parent), styleWord(style) {
  setWindowModality(Qt::WindowModal);
  setMinimumSize(434, 192);
  buildCaption(title);
  setTitleBar(caption);
}

MessageBoxView::~MessageBoxView() = default;

void MessageBoxView::buildCaption(const QString &title) {
  caption = new QWidget;
  caption->setFixedHeight(50);
  caption->setObjectName(QStringLiteral("MSG_CAPTION"));
  caption->setStyleSheet(QStringLiteral("QWidget#MSG_CAPTION{ background:#FFFFFF; }"));
  icon = new QSvgLabelSc(caption);
  icon->setFixedSize(20, 20);
  icon->setFocusPolicy(Qt::NoFocus);
  titleLabel = new QLabel(title, caption);
  QFont font = QApplication::font();
  font.setPixelSize(13);
  font.setWeight(QFont::Bold);
  titleLabel->setFont(font);
  titleLabel->setStyleSheet(QStringLiteral("QLabel{ color:#485566; line-height:19px;}"));
  titleLabel->setFocusPolicy(Qt::NoFocus);
  auto *row = new QHBoxLayout;
  row->setContentsMargins(24, 0, 24, 0);
  row->setSpacing(0);
  row->addWidget(icon);
  row->addSpacing(10);
  row->addWidget(titleLabel);
  row->addStretch();
  auto *column = new QVBoxLayout(caption);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
  column->addSpacing(24);
  column->addLayout(row);
  column->addStretch();
}

int MessageBoxView::buttonSet() const {
  const int set = int(styleWord & kButtonSetMask);
  return set == 3 || set == 4 ? set : 0;
}

int MessageBoxView::defaultButtonValue() const { return int(styleWord >> 28); }

int MessageBoxView::iconCell() const { return iconCellFor(styleWord & kIconMask); }

void MessageBoxView::setText(const QString &first, const QString &second, const QString &third) {
  firstText = first;
  secondText = second;
  thirdText = third;
}

void MessageBoxView::showCheckBox(bool show, const QString &text) {
  if (built) return;
  checkBoxShown = show;
  checkBoxText = text;
}

void MessageBoxView::showCounting(bool show, int seconds, const QString &format, CountType type) {
  if (built) return;
  countingShown = show;
  count = seconds;
  countFormat = format;
  countType = type;
}

void MessageBoxView::showHelpLink(bool show, const QString &text, const QString &url) {
  if (built) return;
  helpLinkShown = show;
  helpLinkText = text;
  helpLinkUrl = url;
}

QPushButtonSc *MessageBoxView::button(int which) const {
  switch (which) {
    case 1:
      return firstButton;
    case 2:
      return secondButton;
    case 3:
      return thirdButton;
    default:
      return nullptr;
  }
}

void MessageBoxView::buildButtons(QHBoxLayout *row) {
  auto makeButton = [this](QPushButtonSc::BackgroundStyle style, const QString &text) {
    auto *button = new QPushButtonSc(style, text, QSize(), this);
    button->setFixedHeight(30);
    button->setMinimumWidth(72);
    return button;
  };
  const int set = buttonSet();
  firstButton = makeButton(QPushButtonSc::BackgroundBlue, firstText);
  if (set == 3 || set == 4) {
    secondButton = makeButton(QPushButtonSc::BackgroundGrayOutline, secondText);
    secondButton->setFocusPolicy(Qt::StrongFocus);
  }
  if (set == 3) {
    thirdButton = makeButton(QPushButtonSc::BackgroundGrayOutline, thirdText);
    thirdButton->setFocusPolicy(Qt::StrongFocus);
  }
  connect(firstButton, &QPushButton::clicked, this, &MessageBoxView::slotOkButtonClicked);
  if (secondButton != nullptr) {
    connect(secondButton, &QPushButton::clicked, this, &MessageBoxView::slotNoButtonClicked);
  }
  if (thirdButton != nullptr) {
    connect(thirdButton, &QPushButton::clicked, this, &MessageBoxView::slotCancelButtonClicked);
  }

  QList<QPushButtonSc *> order;
  QPushButtonSc *defaultButton = firstButton;
  const int preferred = defaultButtonValue();
  if (set == 3) {
    order = {thirdButton, secondButton, firstButton};
    defaultButton = preferred == 1 ? firstButton : preferred == 2 ? secondButton : thirdButton;
  } else if (set == 4) {
    order = {secondButton, firstButton};
    defaultButton = preferred == 3 ? secondButton : firstButton;
  } else {
    order = {firstButton};
  }
  row->addStretch();
  for (int i = 0; i < order.size(); ++i) {
    if (i > 0) row->addSpacing(8);
    row->addWidget(order.at(i));
  }
  defaultButton->setDefault(true);
  defaultButton->setFocus();
}

void MessageBoxView::init(const QString &text, const QString &second) {
  auto *buttonRow = new QHBoxLayout;
  buttonRow->setContentsMargins(0, 0, 0, 0);
  buttonRow->setSpacing(0);
  buildButtons(buttonRow);

  firstTextLabel = styledLabel(QStringLiteral("messageBoxLabel"), QString());
  firstTextLabel->setText(
      paragraph(QStringLiteral("<p style = 'font-size:12px; color:#606E80; %1'>%2</p>"), text));
  secondTextLabel = styledLabel(QStringLiteral("messageBoxLabel2"), QString());
  if (!second.isEmpty()) {
    secondTextLabel->setText(
        paragraph(QStringLiteral("<p style = 'color:#485566;%1'>%2</p>"), second));
  }
  for (QLabel *label : {firstTextLabel, secondTextLabel}) {
    label->setWordWrap(true);
    label->setMinimumWidth(324);
    label->setTextInteractionFlags(Qt::TextSelectableByMouse);
    label->setContextMenuPolicy(Qt::NoContextMenu);
    label->setFocusPolicy(Qt::NoFocus);
    label->installEventFilter(this);
  }
  firstTextLabel->setMinimumHeight(second.isEmpty() ? 17 : 19);
  secondTextLabel->setMinimumHeight(0);
  auto *texts = new QVBoxLayout;
  texts->setContentsMargins(0, 0, 0, 0);
  texts->setSpacing(0);
  texts->addWidget(firstTextLabel);
  texts->addWidget(secondTextLabel);
  texts->addStretch(0);
  auto *textRow = new QHBoxLayout;
  textRow->setContentsMargins(54, 0, 54, 0);
  textRow->addLayout(texts);
  const int cell = iconCell();
  if (cell != kIconCellNone) {
    icon->setSvg(QStringLiteral(":/Img/res/icon_messagebox.svg"), 4, 1, cell, 0);
  }

  auto *bottomRow = new QHBoxLayout;
  bottomRow->setContentsMargins(54, 0, 24, 0);
  bottomRow->setSpacing(0);
  if (checkBoxShown) {
    checkBoxWidget = new QCheckBoxSc(this, QCheckBoxSc::IconSquare);
    checkBoxWidget->setFixedHeight(16);
    checkBoxWidget->setText(checkBoxText);
    checkBoxWidget->iconMargin = 0;
    checkBoxWidget->spacing = 6;
    checkBoxWidget->setFocusPolicy(Qt::NoFocus);
    bottomRow->addWidget(checkBoxWidget);
  } else if (countingShown) {
    countLabelWidget = new QLabel(this);
    countLabelWidget->setFixedHeight(16);
    countLabelWidget->setFocusPolicy(Qt::NoFocus);
    countLabelWidget->setStyleSheet(QStringLiteral("QLabel{color: #8E9AA9;}"));
    bottomRow->addWidget(countLabelWidget);
  } else if (helpLinkShown) {
    auto *link = new QLinkPushButtonSc(this, QStyleLinkButton::LinkGray, false);
    link->setText(helpLinkText);
    link->setFocusPolicy(Qt::NoFocus);
    link->setCursor(Qt::PointingHandCursor);
    connect(link, &QPushButton::clicked, this, [url = helpLinkUrl] { openHelp(url); });
    bottomRow->addWidget(link);
  }
  if (checkBoxShown || countingShown || helpLinkShown) bottomRow->addStretch(1);
  bottomRow->addLayout(buttonRow);

  auto *whole = new QVBoxLayout;
  whole->setContentsMargins(0, 0, 0, 0);
  whole->setSpacing(0);
  whole->addWidget(caption);
  whole->addSpacing(10);
  whole->addLayout(textRow);
  whole->addSpacing(20);
  whole->addLayout(bottomRow);
  whole->addSpacing(24);
  setLayout(whole);

  result = AnswerCancel;
  built = true;
  if (countingShown && countLabelWidget != nullptr) startCounting();
}

QPushButtonSc *MessageBoxView::countedButton() const {
  switch (countType) {
    case CountThirdButton:
      return thirdButton != nullptr ? thirdButton : secondButton;
    case CountFirstButton:
      return firstButton;
    default:
      return nullptr;
  }
}

void MessageBoxView::startCounting() {
  countTimer = std::make_shared<QTimer>();
  countTimer->setInterval(1000);
  connect(countTimer.get(), &QTimer::timeout, this, &MessageBoxView::slotUpdateCount);
  countTimer->start();
  QTimer::singleShot((count + 1) * 1000, this, &MessageBoxView::slotEndCount);
  countLabelWidget->setText(countFormat.arg(count));
  if (QPushButtonSc *held = countedButton()) held->setEnabled(false);
}

void MessageBoxView::slotUpdateCount() {
  --count;
  if (countLabelWidget != nullptr) countLabelWidget->setText(countFormat.arg(count));
}

void MessageBoxView::slotEndCount() {
  if (countTimer) countTimer->stop();
  if (countLabelWidget != nullptr) countLabelWidget->clear();
  if (countType == CountClose) {
    close();
  } else if (QPushButtonSc *held = countedButton()) {
    held->setEnabled(true);
  }
}

int MessageBoxView::checkBoxResult() {
  return checkBoxWidget != nullptr && checkBoxWidget->isChecked() ? CheckedBonus : 0;
}

void MessageBoxView::answer(int value) {
  result = value + checkBoxResult();
  close();
}

void MessageBoxView::slotOkButtonClicked() {
  answer(buttonSet() == 0 ? AnswerOk : AnswerYes);
}

void MessageBoxView::slotNoButtonClicked() { answer(AnswerNo); }
void MessageBoxView::slotCancelButtonClicked() { answer(AnswerCancel); }
void MessageBoxView::slot_btn_closed() { close(); }

void MessageBoxView::resizeButtons(QSize first, QSize second, QSize third) {
  const std::pair<QPushButtonSc *, QSize> sizes[] = {
      {firstButton, first}, {secondButton, second}, {thirdButton, third}};
  for (const auto &[button, size] : sizes) {
    if (button != nullptr && size.width() >= 0 && size.height() >= 0) {
      button->setMinimumSize(size);
    }
  }
}

void MessageBoxView::setUsbBlueOkButton() {
  if (firstButton != nullptr) firstButton->setStyle(QPushButtonSc::BackgroundBlue, QString());
}

bool MessageBoxView::copyIfAsked(QKeyEvent *event) {
  if (!event->matches(QKeySequence::Copy) || firstTextLabel == nullptr) return false;
  QTextDocument document;
  document.setHtml(firstTextLabel->text());
  usyshelper::copyTextToClipboard(document.toPlainText().toStdWString().c_str());
  return true;
}

bool MessageBoxView::eventFilter(QObject *watched, QEvent *event) {
  if (watched == firstTextLabel && event->type() == QEvent::KeyPress &&
      copyIfAsked(static_cast<QKeyEvent *>(event))) {
    return true;
  }
  return QShadowWindow::eventFilter(watched, event);
}

void MessageBoxView::keyPressEvent(QKeyEvent *event) {
  if (copyIfAsked(event)) return;
  QShadowWindow::keyPressEvent(event);
}

QZephProgressMessageBox::QZephProgressMessageBox(QWidget *parent, const QString &title)
    : QShadowWindow(parent), titleText(title) {
  setAttribute(Qt::WA_DeleteOnClose);
  setWindowModality(Qt::WindowModal);
  setWindowTitle(title);
}

void QZephProgressMessageBox::allowCancel(bool allow, bool withButton) {
  cancelAllowed = allow;
  cancelButtonWanted = withButton;
}

void QZephProgressMessageBox::showBottomLayout(bool show) { bottomRowShown = show; }

void QZephProgressMessageBox::setHelpLink(const QString &text, const QString &url) {
  helpText = text;
  helpUrl = url;
}

void QZephProgressMessageBox::init(bool) {
  const QString grey = QStringLiteral("QLabel#messageBoxLabel{ color:#606E80; }");
  statusLabel = styledLabel(QStringLiteral("messageBoxLabel"), grey);
  targetLabel = styledLabel(QStringLiteral("messageBoxLabelTarget"),
                            QStringLiteral("QLabel#messageBoxLabelTarget{ color:#2785FF; }"));
  totalValueLabel = styledLabel(QStringLiteral("messageBoxLabel"), grey);
  totalValueLabel->setMinimumWidth(50);
  totalValueLabel->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  bottomStatusLabel =
      styledLabel(QStringLiteral("messageBoxLabelBottom"),
                  QStringLiteral("QLabel#messageBoxLabelBottom{ color:#606E80; }"));
  itemValueLabel = styledLabel(QStringLiteral("messageBoxLabel"), QString());
  itemValueLabel->setMinimumWidth(50);
  itemValueLabel->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  itemStatusLabel = styledLabel(QStringLiteral("messageBoxLabelBottom"), QString());
  totalBar = new QProgressSc(this, true);
  totalBar->setFixedHeight(3);
  itemBar = new QProgressSc(this, true);
  itemBar->setFixedHeight(3);

  if (bottomRowShown) {
    setFixedSize(434, 194);
  } else {
    setFixedWidth(434);
    setMinimumHeight(163);
  }

  auto *column = new QVBoxLayout;
  column->setSpacing(0);
  column->setContentsMargins(24, 15, 24, 24);
  topGap = new QWidget(this);
  topGap->setFixedHeight(6);
  column->addWidget(topGap);
  totalRow = new QWidget(this);
  totalRow->setObjectName(QStringLiteral("tipTotal"));
  totalRow->setFixedHeight(47);
  auto *totalLine = new QHBoxLayout(totalRow);
  totalLine->setContentsMargins(0, 0, 0, 3);
  totalLine->setSpacing(0);
  totalLine->addWidget(statusLabel);
  totalLine->addWidget(targetLabel);
  totalLine->addStretch();
  totalLine->addWidget(totalValueLabel);
  column->addWidget(totalRow);
  column->addWidget(totalBar);
  column->addSpacing(9);
  itemRow = new QWidget(this);
  itemRow->setObjectName(QStringLiteral("tipSingle"));
  itemRow->setFixedHeight(40);
  auto *itemLine = new QHBoxLayout(itemRow);
  itemLine->setContentsMargins(0, 0, 0, 0);
  itemLine->setSpacing(0);
  itemLine->addWidget(itemStatusLabel);
  itemLine->addStretch();
  itemLine->addWidget(itemValueLabel);
  column->addWidget(itemRow);
  column->addWidget(itemBar);
  topGap->hide();
  itemRow->hide();
  itemBar->hide();

  column->addStretch();
  if (bottomRowShown) {
    if (cancelButtonWanted) {
      cancelButton = new QPushButtonSc(QPushButtonSc::BackgroundGrayOutline, tr("取消"),
                                       QSize(72, 30), this);
      cancelButton->setFixedSize(72, 30);
      cancelButton->setFocusPolicy(Qt::NoFocus);
      connect(cancelButton, &QPushButton::clicked, this,
              &QZephProgressMessageBox::slot_btn_closed);
    }
    helpLinkButton = new QPushButton(helpText, this);
    helpLinkButton->setObjectName(QStringLiteral("helpLinkBtn"));
    helpLinkButton->setFocusPolicy(Qt::NoFocus);
    helpLinkButton->setCursor(Qt::PointingHandCursor);
    helpLinkButton->hide();
    connect(helpLinkButton, &QPushButton::clicked, this, [this] { openHelp(helpUrl); });
    auto *bottom = new QHBoxLayout;
    bottom->setContentsMargins(0, 0, 0, 0);
    bottom->setSpacing(0);
    bottom->addWidget(helpLinkButton, 0, Qt::AlignLeft);
    bottom->addWidget(bottomStatusLabel, 0, Qt::AlignLeft);
    if (cancelButton != nullptr) bottom->addWidget(cancelButton, 0, Qt::AlignRight);
    column->addLayout(bottom);
  }
  auto *whole = new QVBoxLayout;
  whole->setContentsMargins(0, 0, 0, 0);
  whole->setSpacing(0);
  whole->addLayout(column);
  setLayout(whole);
  if (!cancelAllowed && cancelButton != nullptr) cancelButton->setEnabled(false);
}

void QZephProgressMessageBox::setStatusText(const QString &status, const QString &target,
                                            const QString &text, const QString &value) {
  if (statusLabel != nullptr) statusLabel->setText(status);
  if (targetLabel != nullptr) targetLabel->setText(target);
  updateStatusText(text, value);
}

void QZephProgressMessageBox::updateStatusText(const QString &text, const QString &value) {
  if (bottomStatusLabel == nullptr) return;
  const QFontMetrics metrics(bottomStatusLabel->font());
  if (itemProgressShown) {
    itemStatusLabel->setText(metrics.elidedText(text, Qt::ElideRight, 330));
  } else {
    bottomStatusLabel->setText(metrics.elidedText(text, Qt::ElideRight, 280));
  }
  totalValueLabel->setText(value);
}

void QZephProgressMessageBox::updateStatusTextMuti(const QString &text, const QString &value) {
  if (!itemProgressShown || bottomStatusLabel == nullptr) return;
  const QFontMetrics metrics(bottomStatusLabel->font());
  bottomStatusLabel->setText(metrics.elidedText(text, Qt::ElideRight, 280));
  itemValueLabel->setText(value);
}

void QZephProgressMessageBox::showMutiProgress() {
  if (itemProgressShown || itemRow == nullptr) return;
  itemProgressShown = true;
  itemRow->show();
  totalRow->setFixedHeight(35);
  topGap->show();
  itemBar->show();
  setMinimumHeight(243);
}

void QZephProgressMessageBox::setValue(int value) {
  if (totalBar != nullptr) totalBar->setValue(value);
}

void QZephProgressMessageBox::setSingleValue(int value) {
  if (itemBar != nullptr) itemBar->setValue(value);
}

void QZephProgressMessageBox::showAnimation(bool on) {
  if (totalBar != nullptr) totalBar->showAnimation(on);
}

void QZephProgressMessageBox::showHelpLink(bool show) {
  if (helpLinkButton != nullptr) helpLinkButton->setVisible(show);
}

void QZephProgressMessageBox::hideCancelBtn(bool hide) {
  if (cancelButton != nullptr) cancelButton->setEnabled(!hide);
}

void QZephProgressMessageBox::setCloseBtnEnable(bool) {}

void QZephProgressMessageBox::slot_btn_closed() {
  emit signalCancelOrCloseBtnClicked(0);
  closeRequested = true;
  close();
}

// Only the program closes this window: a close from the window system (its close button or
// shortcut) is refused.
void QZephProgressMessageBox::closeEvent(QCloseEvent *event) {
  if (!closeRequested && event->spontaneous()) {
    event->ignore();
    return;
  }
  QShadowWindow::closeEvent(event);
}

QProgressEx::QProgressEx(QWidget *parent, bool animate) : QProgressSc(parent, animate) {}

void QProgressEx::setMemmoeryProgress(bool memory) {
  memoryMode = memory;
  update();
}

void QProgressEx::setMemoeryValue(unsigned long long bytes) {
  memoryValue = bytes;
  update();
}

QColor QProgressEx::memoryColour(unsigned long long bytes) {
  if (bytes > 1073741824ULL) return QColor(0xff, 0x00, 0x00);
  if (bytes > 734003200ULL) return QColor(0xff, 0x66, 0x00);
  if (bytes > 419430400ULL) return QColor(0xff, 0xbb, 0x00);
  return QColor(0x32, 0xb1, 0x6c);
}

void QProgressEx::paintEvent(QPaintEvent *event) {
  if (!memoryMode) {
    QProgressSc::paintEvent(event);
    return;
  }
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  const QRect area = contentsRect();
  painter.fillRect(area, QColor(0xE6, 0xE6, 0xE6));
  const float fraction = float(memoryValue) / float(1ULL << 30);
  const int barWidth = int(float(area.width()) * fraction);
  painter.fillRect(QRect(area.left(), area.top(), barWidth, area.height()),
                   memoryColour(memoryValue));
  painter.drawText(area, Qt::AlignCenter, getCenterText());
}
