#include "controlUI/message_box_exs.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

constexpr unsigned kCheckBoxBits = 0xF0000000;
constexpr unsigned kCheckedAtFirst = 0x10000000;

QPushButton *makeButton(QWidget *parent, const QString &text, unsigned code) {
  auto *button = new QPushButton(text, parent);
  button->setFixedSize(80, 30);
  button->setFocusPolicy(Qt::NoFocus);
  // Codes 1 and 8 are the primary action.
  const bool primary = code == 1 || code == 8;
  button->setStyleSheet(
      primary ? QStringLiteral("QPushButton{background-color:#2D73FF;color:#FFFFFF;border:none;"
                               "border-radius:3px;font-size:12px;}")
              : QStringLiteral("QPushButton{background-color:#FFFFFF;color:#212429;"
                               "border:1px solid #C3C8D5;border-radius:3px;font-size:12px;}"));
  return button;
}

}  // namespace

QMessageBoxExs::QMessageBoxExs(QWidget *parent, const QString &text, const QString &title,
                               const QString &checkBoxText, unsigned /*style*/, unsigned codes,
                               const QString &button1, const QString &button2,
                               const QString &button3)
    : QBaseDialog(parent, Qt::Window | Qt::FramelessWindowHint),
      titleText(title),
      messageText(text) {
  setWindowModality(Qt::ApplicationModal);
  setFixedSize(420, 184);
  setObjectName(QStringLiteral("QMessageBoxExs"));
  setStyleSheet(QStringLiteral("#QMessageBoxExs{background-color:#FFFFFF;}"));

  auto *layout = new QVBoxLayout(this);
  layout->setContentsMargins(24, 24, 24, 24);
  layout->setSpacing(12);
  auto *titleLabel = new QLabel(title, this);
  titleLabel->setStyleSheet(
      QStringLiteral("font-weight:bold;font-size:14px;color:#212429;"));
  auto *textLabel = new QLabel(text, this);
  textLabel->setWordWrap(true);
  textLabel->setStyleSheet(QStringLiteral("font-size:12px;color:#212429;"));
  layout->addWidget(titleLabel);
  layout->addWidget(textLabel, 1);

  auto *row = new QHBoxLayout;
  checkNibble = codes & kCheckBoxBits;
  if (checkNibble != 0) {
    checkBox = new QCheckBox(checkBoxText, this);
    checkBox->setChecked(checkNibble == kCheckedAtFirst);
    connect(checkBox, &QCheckBox::clicked, this,
            [this](bool ticked) { checkNibble = ticked ? kChecked : kUnchecked; });
    row->addWidget(checkBox);
  }
  row->addStretch();
  const QString texts[] = {button1, button2, button3};
  for (int i = 0; i < 3; ++i) {
    const unsigned code = (codes >> (8 * i)) & 0xFF;
    if (code == 0 || texts[i].isEmpty()) continue;
    QPushButton *button = makeButton(this, texts[i], code);
    connect(button, &QPushButton::clicked, this, [this, code] { finishWithCode(code); });
    row->addWidget(button);
  }
  layout->addLayout(row);
  resultWord = kClosedWithoutButton;
}

void QMessageBoxExs::finishWithCode(unsigned code) {
  resultWord = code;
  done(static_cast<int>(code));
}

unsigned QMessageBoxExs::create(QWidget *parent, const QString &text, const QString &title,
                                unsigned style, unsigned codes, const QString &button1,
                                const QString &button2, const QString &button3,
                                int countDown, bool centerOnParent) {
  return create(parent, text, title, QString(), style, codes & ~kCheckBoxBits, button1,
                button2, button3, countDown, centerOnParent);
}

unsigned QMessageBoxExs::create(QWidget *parent, const QString &text, const QString &title,
                                const QString &checkBoxText, unsigned style, unsigned codes,
                                const QString &button1, const QString &button2,
                                const QString &button3, int /*countDown*/,
                                bool /*centerOnParent*/) {
  QMessageBoxExs box(parent, text, title, checkBoxText, style, codes, button1, button2,
                     button3);
  box.exec();
  return box.resultWord | box.checkNibble;
}
