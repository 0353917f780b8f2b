#include "controlUI/message_box_exs.h"

#include <QCloseEvent>
#include <QDesktopServices>
#include <QEventLoop>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLoggingCategory>
#include <QPointer>
#include <QPushButton>
#include <QUrl>
#include <QVBoxLayout>

#include <algorithm>

#include "common/text_formatting.h"
#include "controlUI/message_text_fitting.h"
#include "qtessella/QCheckBoxSc.h"
#include "qtessella/QSvgLabelSc.h"

namespace {

Q_LOGGING_CATEGORY(lcMessageBox, "zeph.controls.messagebox")

constexpr char kResultProperty[] = "Reuslt";
constexpr char kIconSprite[] = ":/Img/res/icon_message_title_24x24.svg";
constexpr unsigned int kIconMask = 0xFF000000;
constexpr unsigned int kBodyMask = 0xFF;
constexpr unsigned int kCheckMask = 0xF0000000;
constexpr unsigned int kBodyIcon = 1;
constexpr unsigned int kBodyNoIcon = 2;
constexpr unsigned int kBodyAgreement = 3;
constexpr int kBoxWidth = 420;
constexpr int kBoxHeight = 184;
constexpr int kAgreementWidth = 320;
constexpr int kAgreementHeight = 126;
constexpr int kTitleLabelWidth = 340;
constexpr int kTitleWrapWidth = 336;
constexpr int kMessageLabelWidth = 324;
constexpr int kMessageWrapWidth = 324;
constexpr int kButtonPadding = 36;
constexpr int kButtonHeight = 32;
constexpr char kLinkStyle[] =
    "QPushButton{border:none;color:#347BF6;text-decoration: underline;}"
    "QPushButton:hover{border:none;color:#5C95F7;text-decoration: underline;}"
    "QPushButton:pressed{border:none;color:#2D6CD8;text-decoration: underline;}";

// Sprite column of each icon kind (the style word's top byte: 0x20000000 asks a question);
// -1 leaves the icon place empty.
int iconColumn(unsigned int iconKind) {
  switch (iconKind) {
    case 0x10000000:
      return 5;
    case 0x20000000:
      return 0;
    case 0x30000000:
      return 3;
    case 0x40000000:
      return 2;
    case 0x50000000:
      return 1;
    default:
      return -1;
  }
}

unsigned int buttonCode(unsigned int buttonWord, int index) {
  return (buttonWord >> (8 * index)) & 0xFF;
}

QString buttonObjectName(unsigned int buttonStyle, unsigned int code) {
  if (buttonStyle == 0) {
    return code == 1 || code == 8 ? QStringLiteral("BlueButtonRound2")
                                  : QStringLiteral("GrayButtonRound2");
  }
  if (buttonStyle == 1) return QStringLiteral("WhiteTransparentButtonRound2");
  return {};
}

}  // namespace

QMessageBoxExs::QMessageBoxExs(QWidget *parent, const QString &text, const QString &titleText_,
                               const QString &checkText, unsigned int style,
                               unsigned int buttonsWord, unsigned int styleOfButtons,
                               const QString &button1, const QString &button2,
                               const QString &button3, int seconds, QList<Link> linkList)
    : QBaseDialog(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowCloseButtonHint),
      title(titleText_),
      buttonTexts{button1, button2, button3},
      message(text),
      checkBoxText(checkText),
      iconKind(style & kIconMask),
      bodyKind(style & kBodyMask),
      buttonWord(buttonsWord),
      buttonStyle(styleOfButtons),
      links(std::move(linkList)),
      countdownSeconds(seconds) {
  // The base refuses flag changes after construction; the plain widget setter still works.
  QWidget::setWindowFlags(Qt::Window | Qt::FramelessWindowHint);
  setWindowModality(Qt::ApplicationModal);
  build();
}

QMessageBoxExs::QMessageBoxExs(QWidget *parent, const QString &text, const QString &title,
                               unsigned int style, unsigned int buttons, const QString &button1,
                               const QString &button2, const QString &button3, int countdownSeconds)
    : QMessageBoxExs(parent, text, title, QString(), style, buttons, 0, button1, button2, button3,
                     countdownSeconds, {}) {}

QMessageBoxExs::QMessageBoxExs(QWidget *parent, const QString &text, const QString &title,
                               const QString &checkBoxText, unsigned int style,
                               unsigned int buttons, const QString &button1, const QString &button2,
                               const QString &button3, int countdownSeconds)
    : QMessageBoxExs(parent, text, title, checkBoxText, style, buttons, 0, button1, button2,
                     button3, countdownSeconds, {}) {}

QMessageBoxExs::QMessageBoxExs(QWidget *parent, const QString &text, const QString &title,
                               unsigned int style, unsigned int buttons, unsigned int buttonStyle,
                               const QString &button1, const QString &button2,
                               const QString &button3, int countdownSeconds)
    : QMessageBoxExs(parent, text, title, QString(), style, buttons, buttonStyle, button1, button2,
                     button3, countdownSeconds, {}) {}

QMessageBoxExs::QMessageBoxExs(QWidget *parent, const QString &text, const QString &title,
                               QString linkText, QString linkUrl, unsigned int style,
                               unsigned int buttons, const QString &button1, const QString &button2,
                               const QString &button3)
    : QMessageBoxExs(parent, text, title, QString(), style, buttons, 0, button1, button2, button3,
                     -1, {Link{std::move(linkText), std::move(linkUrl)}}) {}

QMessageBoxExs::QMessageBoxExs(QWidget *parent, const QString &text, const QString &title,
                               QString link1Text, QString link1Url, QString link2Text,
                               QString link2Url, unsigned int style, unsigned int buttons,
                               const QString &button1, const QString &button2,
                               const QString &button3)
    : QMessageBoxExs(parent, text, title, QString(), style, buttons, 0, button1, button2, button3,
                     -1,
                     {Link{std::move(link1Text), std::move(link1Url)},
                      Link{std::move(link2Text), std::move(link2Url)}}) {}

QMessageBoxExs::~QMessageBoxExs() = default;

void QMessageBoxExs::build() {
  buildContent();
  buildLayout();
  const int column = iconColumn(iconKind);
  if (column >= 0) icon->setSvg(QString::fromLatin1(kIconSprite), 1, 7, 0, column);
  startCountdown();
  for (QPushButton *button : buttons) {
    connect(button, &QPushButton::clicked, this, &QMessageBoxExs::onBtnClick);
  }
  connect(checkBoxWidget, &QCheckBox::clicked, this, &QMessageBoxExs::onCheckBoxClick);
  connect(&countdownTimer, &QTimer::timeout, this, &QMessageBoxExs::onTimeRefresh);
}

void QMessageBoxExs::buildContent() {
  if (bodyKind == kBodyAgreement) {
    setFixedSize(kAgreementWidth, kAgreementHeight);
  } else {
    setFixedSize(kBoxWidth, kBoxHeight);
  }
  buildTitleRow();

  for (int i = 0; i < 3; ++i) {
    buttons[i] = new QPushButton(this);
    buttons[i]->setFocusPolicy(Qt::NoFocus);
    buttonTextTemplates.append(buttonTexts[i]);
  }
  buttons[0]->installEventFilter(this);

  checkBoxWidget = new QCheckBoxSc(this, QCheckBoxSc::IconSquare);
  checkBoxWidget->setFixedHeight(16);
  checkBoxWidget->iconOffsetY = 1;
  checkBoxWidget->spacing = 8;
  checkBoxWidget->setText(checkBoxText);
  checkBoxWidget->setProperty(kResultProperty, buttonWord & kCheckMask);
  checkBoxWidget->setChecked((buttonWord >> 28) == 1);

  for (int i = 0; i < 3; ++i) {
    QPushButton *button = buttons[i];
    const unsigned int code = buttonCode(buttonWord, i);
    button->setObjectName(buttonObjectName(buttonStyle, code));
    button->setText(buttonTexts[i]);
    button->setFixedSize(getTextWidth(button->font(), buttonTexts[i]) + kButtonPadding,
                         kButtonHeight);
    button->setProperty(kResultProperty, code);
  }

  const int counting = countdownButton();
  if (counting > 0) {
    QPushButton *button = buttons[counting - 1];
    QString pattern = buttonTexts[counting - 1];
    pattern.replace(QStringLiteral("-s-"), QStringLiteral("%1"));
    buttonTextTemplates[counting - 1] = pattern;
    button->setText(pattern.arg(countdownSeconds));
    // Sized for the template, so the button does not change width as the digits change.
    button->setFixedWidth(getTextWidth(button->font(), pattern) + kButtonPadding);
  }
}

void QMessageBoxExs::buildTitleRow() {
  titleRow = new QWidget(this);
  titleRow->setFixedHeight(message_text_fitting::kRowHeight);
  auto *row = new QHBoxLayout(titleRow);
  row->setContentsMargins(24, 0, 24, 0);
  row->setSpacing(0);

  icon = new QSvgLabelSc(titleRow);
  icon->setFixedSize(20, 20);
  titleText = new QLabel(title, titleRow);
  titleText->setFixedHeight(message_text_fitting::kRowHeight);
  titleText->setFixedWidth(kTitleLabelWidth);
  titleText->setWordWrap(true);
  titleText->setContextMenuPolicy(Qt::NoContextMenu);
  titleText->setStyleSheet(QStringLiteral("font-size:16px;color:#212429;font-weight:bold;"));

  auto *titleColumn = new QVBoxLayout;
  titleColumn->setContentsMargins(0, 0, 0, 0);
  titleColumn->setSpacing(0);
  titleColumn->addWidget(titleText);
  if (bodyKind == kBodyIcon) {
    auto *iconColumnLayout = new QVBoxLayout;
    iconColumnLayout->setSpacing(0);
    iconColumnLayout->setContentsMargins(0, 2, 0, 0);
    iconColumnLayout->addWidget(icon);
    iconColumnLayout->addStretch();
    row->addLayout(iconColumnLayout);
    row->addSpacing(12);
  } else {
    icon->hide();
  }
  if (bodyKind == kBodyAgreement) {
    titleText->setStyleSheet(QStringLiteral("font-size:14px;font-weight:400;color:#76819D"));
    titleRow->setStyleSheet(QStringLiteral("background:#111F3B;border:none"));
  }
  row->addLayout(titleColumn);

  const QFont font = message_text_fitting::measuringFont(titleText->font());
  const int extra = message_text_fitting::extraHeight(title, font, kTitleLabelWidth);
  if (extra > 0) {
    grow(extra);
    titleText->setFixedHeight(titleText->height() + extra);
    titleRow->setFixedHeight(titleText->height());
  }
  qCDebug(lcMessageBox) << "height() " << height() << extra;
  titleText->setText(message_text_fitting::richText(title, font, kTitleWrapWidth));
}

QWidget *QMessageBoxExs::buildMessageBody() {
  messageBody = new QWidget(this);
  messageBody->setFixedHeight(58);
  messageText = new QLabel(messageBody);
  messageText->setFixedSize(kMessageLabelWidth, message_text_fitting::kRowHeight);
  messageText->setWordWrap(true);
  messageText->setContextMenuPolicy(Qt::NoContextMenu);
  messageText->setStyleSheet(
      QStringLiteral("font-size:14px;color:#7882A0;border:none;background-color:#ffffff;"));
  auto *layout = new QVBoxLayout(messageBody);
  layout->setSpacing(0);
  layout->setContentsMargins(bodyKind == kBodyNoIcon ? 26 : 56, 12, 28, 0);
  layout->addWidget(messageText);
  layout->addStretch();

  const QFont font = message_text_fitting::measuringFont(messageText->font());
  const int extra = message_text_fitting::extraHeight(message, font, kMessageLabelWidth);
  if (extra > 0) {
    grow(extra);
    messageText->setFixedHeight(messageText->height() + extra);
    messageBody->setFixedHeight(messageBody->height() + extra);
  }
  messageText->setText(message_text_fitting::richText(message, font, kMessageWrapWidth));
  return messageBody;
}

QWidget *QMessageBoxExs::buildAgreementBody() {
  auto *body = new QWidget(this);
  body->setFixedHeight(148);
  body->setStyleSheet(QStringLiteral("background:#111F3B;border:none"));
  auto *heading = new QLabel(checkBoxText, body);
  heading->setFixedWidth(240);
  heading->setStyleSheet(QStringLiteral("font-size:16px;color:#FFFFFF;"));
  heading->setWordWrap(true);
  heading->setAlignment(Qt::AlignCenter);
  messageText = new QLabel(message, body);
  messageText->setFixedWidth(240);
  messageText->setStyleSheet(QStringLiteral("font-size:12px;color:#FFFFFF;line-height:22px;"));
  messageText->setWordWrap(true);
  messageText->setAlignment(Qt::AlignCenter);
  auto *layout = new QVBoxLayout(body);
  layout->setSpacing(0);
  layout->setContentsMargins(40, 10, 40, 28);
  layout->addWidget(heading);
  layout->addSpacing(16);
  layout->addWidget(messageText);
  layout->addStretch();
  messageBody = body;
  return body;
}

void QMessageBoxExs::buildButtonRow() {
  buttonRow = new QWidget(this);
  buttonRow->setFixedHeight(kButtonHeight);
  auto *row = new QHBoxLayout(buttonRow);
  row->setContentsMargins(56, 0, 18, 30);
  row->setSpacing(bodyKind == kBodyAgreement ? 10 : 0);
  if ((buttonWord & kCheckMask) != 0) {
    row->addWidget(checkBoxWidget);
  } else {
    checkBoxWidget->hide();
  }

  QList<QPushButton *> linkButtons;
  for (const Link &link : links) {
    if (link.url.isEmpty()) continue;
    auto *linkButton = new QPushButton(link.text, this);
    linkButton->setFixedHeight(16);
    linkButton->setFixedWidth(getTextWidth(linkButton->font(), link.text) + 12);
    linkButton->setStyleSheet(QString::fromLatin1(kLinkStyle));
    linkButton->setCursor(Qt::PointingHandCursor);
    const QUrl target(link.url, QUrl::TolerantMode);
    connect(linkButton, &QPushButton::clicked, this,
            [target] { QDesktopServices::openUrl(target); });
    linkButtons.append(linkButton);
  }
  if (linkButtons.size() == 1) {
    row->addWidget(linkButtons.front());
  } else if (linkButtons.size() > 1) {
    auto *stack = new QVBoxLayout;
    stack->setContentsMargins(0, 0, 0, 0);
    stack->setSpacing(4);
    for (QPushButton *linkButton : linkButtons) stack->addWidget(linkButton, 0, Qt::AlignLeft);
    row->addLayout(stack);
    buttonRow->setFixedHeight(66);
  }

  row->addStretch();
  for (int i = 0; i < 3; ++i) {
    if (buttonCode(buttonWord, i) == 0) {
      buttons[i]->hide();
      continue;
    }
    row->addWidget(buttons[i]);
    row->addSpacing(20);
  }
  if (bodyKind == kBodyAgreement) row->addStretch();
}

void QMessageBoxExs::buildLayout() {
  buildButtonRow();
  auto *panel = new QWidget(this);
  panel->setObjectName(QStringLiteral("CenterWidgetRound"));
  auto *main = new QVBoxLayout(panel);
  main->setContentsMargins(0, 0, 0, 0);
  main->setSpacing(0);
  main->addSpacing(24);
  main->addWidget(titleRow);
  if (bodyKind == kBodyAgreement) {
    main->addWidget(buildAgreementBody());
    main->addWidget(buttonRow, 0, Qt::AlignHCenter);
  } else {
    main->addWidget(buildMessageBody());
    const bool twoLinks = links.size() > 1 && !links.at(1).url.isEmpty();
    main->addSpacing(twoLinks ? 20 : 24);
    main->addWidget(buttonRow);
  }
  main->addStretch();

  auto *outer = new QVBoxLayout(this);
  outer->setContentsMargins(0, 0, 0, 0);
  outer->setSpacing(0);
  outer->addWidget(panel);
  setAttribute(Qt::WA_TranslucentBackground);
}

int QMessageBoxExs::countdownButton() const {
  const int index = static_cast<int>((buttonWord >> 24) & 0xF);
  return countdownSeconds > 0 && index >= 1 && index <= 3 ? index : 0;
}

void QMessageBoxExs::startCountdown() {
  if (countdownButton() == 0) return;
  countdownClock.start();
  countdownTimer.start(1000);
}

void QMessageBoxExs::grow(int extra) { setFixedSize(width(), height() + extra); }

QPushButton *QMessageBoxExs::button(int number) const {
  return number >= 1 && number <= 3 ? buttons[number - 1] : nullptr;
}

unsigned int QMessageBoxExs::checkBoxContribution() const {
  return checkBoxWidget->property(kResultProperty).toUInt();
}

void QMessageBoxExs::onBtnClick() {
  countdownTimer.stop();
  const QObject *clicked = sender();
  resultWord = (clicked != nullptr ? clicked->property(kResultProperty).toUInt() : 0U) |
               checkBoxContribution();
  closedWithoutButton = false;
  close();
}

void QMessageBoxExs::onCheckBoxClick() {
  checkBoxWidget->setProperty(kResultProperty,
                              checkBoxWidget->isChecked() ? kResultChecked : kResultUnchecked);
}

void QMessageBoxExs::onTimeRefresh() {
  const int counting = countdownButton();
  if (counting == 0) return;
  const int elapsed = static_cast<int>(countdownClock.elapsed() / 1000);
  QPushButton *button = buttons[counting - 1];
  // A late tick never shows a negative count.
  button->setText(buttonTextTemplates.at(counting - 1).arg(std::max(countdownSeconds - elapsed, 0)));
  if (elapsed < countdownSeconds) return;
  countdownTimer.stop();
  resultWord = button->property(kResultProperty).toUInt() | checkBoxContribution();
  resultWord |= kResultCountdownExpired;
  closedWithoutButton = true;
  close();
}

void QMessageBoxExs::finishClose() {
  if (closeReported) return;
  closeReported = true;
  if (closedWithoutButton) resultWord |= kResultClosed;
  emit signalClosed();
}

void QMessageBoxExs::closeEvent(QCloseEvent *event) {
  finishClose();
  QBaseDialog::closeEvent(event);
}

// The dialog's own reject/accept paths close without a close event; they count as a close
// without a button too.
void QMessageBoxExs::done(int code) {
  finishClose();
  QBaseDialog::done(code);
}

void QMessageBoxExs::keyPressEvent(QKeyEvent *event) {
  if (event->matches(QKeySequence::Cancel)) {
    close();
    return;
  }
  // No button is the default: Enter and Return press nothing.
  if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) return;
  QBaseDialog::keyPressEvent(event);
}

void QMessageBoxExs::showEvent(QShowEvent *event) {
  closeReported = false;
  QBaseDialog::showEvent(event);
}

unsigned int QMessageBoxExs::runLocalLoop(QMessageBoxExs &box, QWidget *parent,
                                          bool centerOnParent) {
  if (parent != nullptr && centerOnParent) {
    box.setVisible(true);
    const QPoint centre = parent->mapToGlobal(parent->rect().center());
    box.move(centre - QPoint(box.width() / 2, box.height() / 2));
  }
  QEventLoop loop;
  connect(&box, &QMessageBoxExs::signalClosed, &loop, &QEventLoop::quit);
  box.show();
  loop.exec();
  return box.messageResult();
}

unsigned int QMessageBoxExs::create(QWidget *parent, const QString &text, const QString &title,
                                    unsigned int style, unsigned int buttons,
                                    const QString &button1, const QString &button2,
                                    const QString &button3, int countdownSeconds,
                                    bool centerOnParent) {
  QMessageBoxExs box(parent, text, title, style, buttons, button1, button2, button3,
                     countdownSeconds);
  return runLocalLoop(box, parent, centerOnParent);
}

unsigned int QMessageBoxExs::create(QWidget *parent, const QString &text, const QString &title,
                                    const QString &checkBoxText, unsigned int style,
                                    unsigned int buttons, const QString &button1,
                                    const QString &button2, const QString &button3,
                                    int countdownSeconds, bool centerOnParent) {
  QMessageBoxExs box(parent, text, title, checkBoxText, style, buttons, button1, button2, button3,
                     countdownSeconds);
  return runLocalLoop(box, parent, centerOnParent);
}

unsigned int QMessageBoxExs::create(QWidget *parent, const QString &text, const QString &title,
                                    unsigned int style, unsigned int buttons,
                                    unsigned int buttonStyle, const QString &button1,
                                    const QString &button2, const QString &button3,
                                    int countdownSeconds, bool centerOnParent) {
  QMessageBoxExs box(parent, text, title, style, buttons, buttonStyle, button1, button2, button3,
                     countdownSeconds);
  return runLocalLoop(box, parent, centerOnParent);
}

unsigned int QMessageBoxExs::createS(QWidget *parent, const QString &text, const QString &title,
                                     unsigned int style, unsigned int buttons,
                                     const QString &button1, const QString &button2,
                                     const QString &button3, int countdownSeconds) {
  QPointer<QMessageBoxExs> box = new QMessageBoxExs(parent, text, title, style, buttons, button1,
                                                    button2, button3, countdownSeconds);
  box->exec();
  if (box.isNull()) return 0;  // its parent went away while it was up
  const unsigned int answer = box->messageResult();
  box->deleteLater();
  return answer;
}

unsigned int QMessageBoxExs::createWithLink(QWidget *parent, const QString &text,
                                            const QString &title, unsigned int style,
                                            unsigned int buttons, QString linkText, QString linkUrl,
                                            const QString &button1, const QString &button2,
                                            const QString &button3, bool centerOnParent) {
  QMessageBoxExs box(parent, text, title, std::move(linkText), std::move(linkUrl), style, buttons,
                     button1, button2, button3);
  return runLocalLoop(box, parent, centerOnParent);
}

unsigned int QMessageBoxExs::createWithTwoLink(QWidget *parent, const QString &text,
                                               const QString &title, unsigned int style,
                                               unsigned int buttons, QString link1Text,
                                               QString link1Url, QString link2Text,
                                               QString link2Url, const QString &button1,
                                               const QString &button2, const QString &button3) {
  QMessageBoxExs box(parent, text, title, std::move(link1Text), std::move(link1Url),
                     std::move(link2Text), std::move(link2Url), style, buttons, button1, button2,
                     button3);
  return runLocalLoop(box, parent, false);
}
