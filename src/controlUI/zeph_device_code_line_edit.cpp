#include "controlUI/zeph_device_code_line_edit.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QRegularExpressionValidator>

#include <algorithm>

#include "common/text_formatting.h"
#include "qtessella/CJsoncpp.h"

namespace {

constexpr int kMaxDigits = 6;
// Six digits and one grouping blank.
constexpr int kMaxLength = 7;

// The placeholder shows small and grey, an entered code large and bold.
const QString kSmallStyle = QStringLiteral(
    "QZephLineEditEx{background-color:#ffffff;border:1px solid "
    "#E1E6F0;border-radius:4px;font-size:13px;font-weight: 400;color:#212429;}QZephLineEditEx:"
    "focus{background-color:#ffffff;border:1px solid #1277FF;border-radius:4px;font-size:13px;"
    "font-weight: 400;color:#212429;}");
const QString kLargeStyle = QStringLiteral(
    "QZephLineEditEx{background-color:#ffffff;border:1px solid "
    "#E1E6F0;border-radius:4px;font-size:18px;font-weight: bold;color:#212429;}QZephLineEditEx:"
    "focus{background-color:#ffffff;border:1px solid #1277FF;border-radius:4px;font-size:18px;"
    "font-weight: bold;color:#212429;}");

bool isDigitKey(int key) { return key >= Qt::Key_0 && key <= Qt::Key_9; }

QString withoutBlanks(QString text) { return text.remove(QLatin1Char(' ')); }

// The position just behind the `digits`-th digit of `text` (0 for none).
int positionAfterDigits(const QString &text, qsizetype digits) {
  int position = 0;
  for (qsizetype seen = 0; seen < digits && position < text.size(); ++position) {
    if (text.at(position) != QLatin1Char(' ')) ++seen;
  }
  return position;
}

}  // namespace

QZephDeviceCodeLineEdit::QZephDeviceCodeLineEdit(QWidget *parent) : QZephLineEditEx(parent) {
  setAttribute(Qt::WA_InputMethodEnabled, false);
  setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]{1,7}")), this));
  setMaxLength(kMaxLength);
  setContextMenuPolicy(Qt::NoContextMenu);
  setTextMargins(0, 0, 0, 0);
  setStyleSheet(kSmallStyle);
  QPalette fresh;
  fresh.setColor(QPalette::PlaceholderText, QColor("#7882A0"));
  setPalette(fresh);
  connect(this, &QLineEdit::textChanged, this, &QZephDeviceCodeLineEdit::applyTextStyle);
  setAttribute(Qt::WA_MacShowFocusRect, false);
}

void QZephDeviceCodeLineEdit::applyTextStyle() {
  // Also runs when a warning sets its message: the message then shows in the small style.
  setStyleSheet(!isWarning() && !QLineEdit::text().isEmpty() ? kLargeStyle : kSmallStyle);
}

QString QZephDeviceCodeLineEdit::getCodeText() const {
  return isWarning() ? QString() : withoutBlanks(QLineEdit::text());
}

void QZephDeviceCodeLineEdit::insertDigit(QChar digit) {
  // Edited by hand: the validator knows digits only and would refuse the grouping blank.
  QString edited = QLineEdit::text();
  int cursor = cursorPosition();
  if (hasSelectedText()) {
    cursor = selectionStart();
    edited.remove(cursor, selectedText().size());
  }
  edited.insert(cursor, digit);
  ++cursor;
  if (edited.size() > kMaxLength || withoutBlanks(edited).size() > kMaxDigits) return;
  const QString grouped = separateCodeId(edited);
  setText(grouped);
  // Keep the cursor just behind the typed digit, also when the grouping moves that digit past
  // a blank (typed just before it): count the digits, not the change in length.
  setCursorPosition(positionAfterDigits(grouped, withoutBlanks(edited.left(cursor)).size()));
}

void QZephDeviceCodeLineEdit::keyPressEvent(QKeyEvent *event) {
  event->accept();
  if (event->matches(QKeySequence::Paste)) {
    const QString pasted = withoutBlanks(QGuiApplication::clipboard()->text());
    const bool digitsOnly = std::all_of(pasted.begin(), pasted.end(), [](QChar c) {
      return c >= QLatin1Char('0') && c <= QLatin1Char('9');
    });
    if (pasted.size() <= kMaxDigits && digitsOnly) setText(separateCodeId(pasted));
    return;
  }
  if (isDigitKey(event->key())) {
    insertDigit(QChar('0' + (event->key() - Qt::Key_0)));
    return;
  }
  if (event->matches(QKeySequence::Copy)) {
    usyshelper::copyTextToClipboard(withoutBlanks(QLineEdit::text()).toStdWString().c_str());
    return;
  }
  switch (event->key()) {
    case Qt::Key_Tab:
    case Qt::Key_Backspace:
    case Qt::Key_Delete:
    case Qt::Key_Left:
    case Qt::Key_Right:
      QZephLineEditEx::keyPressEvent(event);
      return;
    default:
      if (event->matches(QKeySequence::SelectAll)) QZephLineEditEx::keyPressEvent(event);
      return;  // letters, Return, Escape, Home, End, Up, Down and Cut do nothing here
  }
}
