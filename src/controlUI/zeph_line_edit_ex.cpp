#include "controlUI/zeph_line_edit_ex.h"

#include <QAction>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QVariant>

#include "qtessella/CJsoncpp.h"
#include "qtessella/QMenuSc.h"

namespace {

constexpr char kWarningProperty[] = "warningField";

struct MenuEntry {
  const char *contains;
  const char *replaced;
  const char *label;
  void (QZephLineEditEx::*slot)();
};

// The standard entries taken over, tested in this order; undo and redo are left out.
const MenuEntry kMenuEntries[] = {
    {"Cu&t", "Cu&t", QT_TRANSLATE_NOOP("QZephLineEditEx", "剪切(&T)"), &QZephLineEditEx::slotCutText},
    {"Copy", "&Copy", QT_TRANSLATE_NOOP("QZephLineEditEx", "复制(&C)"), &QZephLineEditEx::slotCopyText},
    {"Paste", "&Paste", QT_TRANSLATE_NOOP("QZephLineEditEx", "粘贴(&P)"), nullptr},
    {"Delete", "Delete", QT_TRANSLATE_NOOP("QZephLineEditEx", "删除"), nullptr},
    {"Select All", "Select All", QT_TRANSLATE_NOOP("QZephLineEditEx", "全选"), nullptr},
};

}  // namespace

QZephLineEditEx::QZephLineEditEx(QWidget *parent) : QLineEdit(parent) { installEventFilter(this); }

bool QZephLineEditEx::isWarning() const { return property(kWarningProperty).toBool(); }

void QZephLineEditEx::setWarning(bool on, const QString &message) {
  const bool wasWarning = isWarning();
  if (!wasWarning) {
    savedEchoMode = echoMode();
    savedMaxLength = maxLength();
  }
  setProperty(kWarningProperty, on);
  if (on) {
    setStyleSheet(QStringLiteral("*[warningField=\"true\"] {border: 1px solid #ff5050; color:#ff5050}"));
    setEchoMode(Normal);  // readable even in a password field
    setMaxLength(32767);  // the message is not input: a short code field must not cut it
    clearFocus();
  } else {
    setStyleSheet(QStringLiteral("*[warningField=\"false\"] {border: 1px solid #dddddd;color:#333333}"));
    if (wasWarning) {
      // A password field that the caller takes out of its warning hides its text again.
      setEchoMode(savedEchoMode);
      setMaxLength(savedMaxLength);
    }
  }
  QLineEdit::setText(message);
}

void QZephLineEditEx::setReadOnly(bool readOnly) {
  QLineEdit::setReadOnly(readOnly);
  setStyleSheet(readOnly ? QStringLiteral("QLineEdit[readOnly=\"true\"] { color:#bbbbbb;border: 1px "
                                          "solid #dddddd; background-color: #f4f4f4 }")
                         : QStringLiteral("QLineEdit[readOnly=\"false\"] { color:#333333; "
                                          "background-color: #ffffff } "
                                          "QLineEdit:hover{border: 1px solid #5b90d2}"));
}

QString QZephLineEditEx::text() const { return isWarning() ? QString() : QLineEdit::text(); }

bool QZephLineEditEx::eventFilter(QObject *watched, QEvent *event) {
  if (watched == this && isWarning()) {
    const QEvent::Type type = event->type();
    if (type == QEvent::FocusIn &&
        static_cast<QFocusEvent *>(event)->reason() == Qt::ActiveWindowFocusReason) {
      // Re-activating the window must not wipe the message.
      clearFocus();
      return true;
    }
    if (type == QEvent::MouseButtonPress || type == QEvent::KeyPress || type == QEvent::FocusIn) {
      setWarning(false, QString());
      clear();
      setEchoMode(savedEchoMode);
    }
  }
  return QLineEdit::eventFilter(watched, event);
}

void QZephLineEditEx::keyPressEvent(QKeyEvent *event) {
  if (event->matches(QKeySequence::Copy)) {
    slotCopyText();
    event->accept();
    return;
  }
  if (event->matches(QKeySequence::Cut)) {
    slotCutText();
    event->accept();
    return;
  }
  QLineEdit::keyPressEvent(event);
}

void QZephLineEditEx::focusInEvent(QFocusEvent *event) {
  QLineEdit::focusInEvent(event);
  emit signalFocusIn();
}

void QZephLineEditEx::focusOutEvent(QFocusEvent *event) {
  QLineEdit::focusOutEvent(event);
  emit signalFocusOut();
}

// Text not shown in clear never reaches the clipboard.
void QZephLineEditEx::slotCopyText() {
  if (echoMode() != Normal) return;
  usyshelper::copyTextToClipboard(selectedText().toStdWString().c_str());
}

void QZephLineEditEx::slotCutText() {
  if (echoMode() != Normal) return;
  usyshelper::copyTextToClipboard(selectedText().toStdWString().c_str());
  if (!QLineEdit::isReadOnly() && hasSelectedText()) del();
}

QMenuSc *QZephLineEditEx::createStyledContextMenu() {
  QMenu *standard = createStandardContextMenu();  // stays a child of the field, owns the actions
  standard->hide();
  auto *menu = new QMenuSc(this);
  for (QAction *action : standard->actions()) {
    QString label = action->text();
    if (label.isEmpty()) continue;
    for (const MenuEntry &entry : kMenuEntries) {
      if (!label.contains(QLatin1String(entry.contains))) continue;
      label.replace(QLatin1String(entry.replaced), tr(entry.label));
      action->setText(label);
      if (entry.slot != nullptr) {
        disconnect(action, &QAction::triggered, nullptr, nullptr);
        connect(action, &QAction::triggered, this, entry.slot);
      }
      menu->addAction(action);
      break;
    }
  }
  connect(menu, &QObject::destroyed, standard, &QObject::deleteLater);
  return menu;
}

void QZephLineEditEx::contextMenuEvent(QContextMenuEvent *event) {
  QMenuSc *menu = createStyledContextMenu();
  menu->setAttribute(Qt::WA_DeleteOnClose);
  menu->exec(QCursor::pos());
  event->accept();
}
