#include "controlUI/short_cut_key_edit.h"

#include <QDebug>
#include <QKeyEvent>

#include "controlUI/short_cut_key_edit_validator.h"

namespace {

constexpr Qt::KeyboardModifiers kRecordedModifiers =
    Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier;

bool isAcceptedKey(int key) {
  return (key >= Qt::Key_0 && key <= Qt::Key_9) || (key >= Qt::Key_A && key <= Qt::Key_Z) ||
         (key >= Qt::Key_F1 && key <= Qt::Key_F12);
}

// The digit of the main keyboard row under X11 key code `scanCode` (evdev KEY_1..KEY_0 plus
// 8), the key's unshifted symbol on the standard layout; -1 for any other key.
int unshiftedDigitOfScanCode(quint32 scanCode) {
  constexpr quint32 kFirst = 10;  // the "1" key
  constexpr quint32 kZero = 19;   // the "0" key ends the row
  if (scanCode < kFirst || scanCode > kZero) return -1;
  return scanCode == kZero ? 0 : static_cast<int>(scanCode - kFirst + 1);
}

// Shift + digit gives the shifted symbol as key; find the digit again. Platforms that report
// the digit's character code (48-57) as the native virtual key say so directly; on X11 the
// native virtual key is the shifted keysym, so the digit comes from the key's scan code.
int digitUnderShift(const QKeyEvent *event) {
  const quint32 native = event->nativeVirtualKey();
  if (native >= 48 && native <= 57) return static_cast<int>(native) - 48;
  return unshiftedDigitOfScanCode(event->nativeScanCode());
}

}  // namespace

QShortCutKeyEdit::QShortCutKeyEdit(QWidget *parent) : QLineEdit(parent) {
  setContextMenuPolicy(Qt::NoContextMenu);
  setPlaceholderText(tr("空"));
  setReadOnly(true);
  installEventFilter(this);
}

QString QShortCutKeyEdit::displayText(const QKeySequence &seq) {
  return seq.toString(QKeySequence::NativeText).replace(QLatin1String("+"), QLatin1String(" + "));
}

QKeySequence QShortCutKeyEdit::keySequence() const {
  QString shown = text();
  shown.remove(QLatin1Char(' '));
  return shown.isEmpty() ? QKeySequence() : QKeySequence::fromString(shown, QKeySequence::NativeText);
}

bool QShortCutKeyEdit::validateKeySequence(const QKeySequence &seq) {
  return keyValidator == nullptr ||
         const_cast<QShortCutKeyEditValidator *>(keyValidator)->validate(this, seq);
}

void QShortCutKeyEdit::setKeySequence(const QKeySequence &seq, bool validate) {
  if (validate && !validateKeySequence(seq)) return;
  record(seq);
}

void QShortCutKeyEdit::setKeySequenceText(const QKeySequence &seq) { setText(displayText(seq)); }

void QShortCutKeyEdit::setKeyValidator(const QShortCutKeyEditValidator *validator) {
  keyValidator = validator;
}

void QShortCutKeyEdit::record(const QKeySequence &seq) {
  setKeySequenceText(seq);
  sequence = seq;
}

bool QShortCutKeyEdit::eventFilter(QObject *watched, QEvent *event) {
  // Keep application shortcuts from firing while a combination is being recorded: only an
  // accepted override sends the key here instead of to the shortcut.
  if (watched == this && event->type() == QEvent::ShortcutOverride) {
    event->accept();
    return true;
  }
  return QLineEdit::eventFilter(watched, event);
}

void QShortCutKeyEdit::mousePressEvent(QMouseEvent *event) {
  if (event->button() == Qt::LeftButton) emit clicked();
  QLineEdit::mousePressEvent(event);
}

void QShortCutKeyEdit::keyPressEvent(QKeyEvent *event) {
  if (event->isAutoRepeat()) return;
  qDebug() << "QShortCutKeyEdit key press" << event->modifiers() << event->key() << event->text();
  if (event->key() == Qt::Key_Backspace) {
    record(QKeySequence());
    return;
  }
  const Qt::KeyboardModifiers modifiers = event->modifiers() & kRecordedModifiers;
  if (modifiers == Qt::NoModifier) return;
  int key = event->key();
  if (!isAcceptedKey(key)) {
    const int digit = modifiers.testFlag(Qt::ShiftModifier) ? digitUnderShift(event) : -1;
    if (digit < 0) return;
    key = Qt::Key_0 + digit;
  }
  const QKeySequence candidate(QKeyCombination(modifiers, static_cast<Qt::Key>(key)));
  if (!validateKeySequence(candidate)) return;
  record(candidate);
}

void QShortCutKeyEdit::keyReleaseEvent(QKeyEvent *event) {
  switch (event->key()) {
    case Qt::Key_Shift:
    case Qt::Key_Control:
    case Qt::Key_Alt:
      // A combination without a main key is not kept on screen.
      if (text().endsWith(QLatin1String(" + "))) {
        if (sequence.isEmpty()) {
          clear();
        } else {
          setKeySequenceText(sequence);
        }
      }
      break;
    case Qt::Key_Backspace:
    case Qt::Key_Delete:
      record(QKeySequence());
      break;
    default:
      break;
  }
}
