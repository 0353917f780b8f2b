#include "controlUI/mtext_text_edit_ex.h"

#include <QLabel>
#include <QTextCursor>

QMtextTextEditEx::QMtextTextEditEx(int maxLength, QWidget* parent)
    : QTextEdit(parent), m_maxLength(maxLength), m_counter(new QLabel(this)) {
  setFixedSize(360, 140);
  setObjectName(QStringLiteral("QMtextTextEditEx"));
  setStyleSheet(QStringLiteral(
      "QTextEdit#QMtextTextEditEx{background-color: #FFFFFF; color:#212429; font-size: 12px;border-radius: 4px; "
      "opacity: 1; border: 1px solid #C3C8D5; padding:10px;padding-bottom:20px;}"));
  setTabChangesFocus(true);
  m_counter->setFixedSize(50, 16);
  m_counter->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  m_counter->setStyleSheet(
      QStringLiteral("font-size: 12px;color: #C3C8D5;line-height: 14px;background-color: transparent;"));
  m_counter->move(300, 122);
  m_counter->setText(QStringLiteral("%1/%2").arg(0).arg(m_maxLength));
  connect(this, &QTextEdit::textChanged, this, &QMtextTextEditEx::limitText);
}

void QMtextTextEditEx::limitText() {
  const QString content = toPlainText();
  qsizetype length = content.length();
  if (length > m_maxLength) {
    const qsizetype excess = length - m_maxLength;
    const int cursorPosition = textCursor().position();
    const qsizetype cutFrom = qMax<qsizetype>(0, cursorPosition - excess);
    QString shortened = content;
    shortened.remove(cutFrom, cursorPosition - cutFrom);
    // A cursor too near the start leaves the rest of the excess at the end.
    shortened.truncate(m_maxLength);
    // The content goes back as plain text: typed markup stays text and is neither
    // interpreted nor lost.
    setPlainText(shortened);
    QTextCursor cursor = textCursor();
    cursor.setPosition(static_cast<int>(cutFrom));
    setTextCursor(cursor);
    length = shortened.length();
  }
  m_counter->setText(QStringLiteral("%1/%2").arg(length).arg(m_maxLength));
}
