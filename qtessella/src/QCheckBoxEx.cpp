#include "qtessella/QCheckBoxEx.h"

#include <QMouseEvent>
#include <QMutexLocker>
#include <QPainter>
#include <QTextBlock>

#include "qtessella/QImageHelper.h"

namespace {

const QString kFailureText = QStringLiteral("刷机失败");

// The one check box sheet every cell paints from, loaded by the first paint.
QImageHelper &checkBoxSheet() {
  static QImageHelper sheet;
  return sheet;
}

QString skinSheet(const char *text, const char *selectionText, const char *selectionBackground,
                  bool fixedBackground) {
  const QString lead = QStringLiteral(" \t\t\t\t\t\t\t ");
  QString sheet = QStringLiteral("QTextEditEx#flashlog_editlog{");
  sheet += lead + QStringLiteral("background:transparent;");
  if (fixedBackground) sheet += lead + QStringLiteral("background-attachment: fixed;");
  sheet += lead + QStringLiteral("border:none;");
  sheet += lead + QStringLiteral("color:%1;").arg(QLatin1String(text));
  sheet += lead + QStringLiteral("font-size:12px;");
  sheet += lead + QStringLiteral("padding:14 0 14 10;");
  sheet += lead + QStringLiteral("selection-color:%1;").arg(QLatin1String(selectionText));
  sheet += lead + QStringLiteral("selection-background-color:%1}")
                      .arg(QLatin1String(selectionBackground));
  return sheet;
}

}  // namespace

QPoint ZephCheckBox::cellFor(int value) {
  if (value < 0 || value > 19) return {-1, -1};
  static constexpr int kColumns[] = {1, 0, 5, 4, 0};
  return {value % 4, kColumns[value / 4]};
}

void ZephCheckBox::paint(QPainter *painter, const QRect &rect, int, int size) {
  const QPoint cell = cellFor(state);
  if (painter == nullptr || cell.x() < 0) return;
  painter->save();
  QImageHelper &sheet = checkBoxSheet();
  if (!sheet.isValid()) sheet.load(QStringLiteral(":/Img/res/icon_checkbox_invert.svg"), 4, 6);
  QRect target = rect;
  if (rect.width() != size) {
    target = QRect(int((rect.width() - size) * 0.5 + rect.left()),
                   int((rect.height() - size) * 0.5 + rect.top()), size, size);
  }
  sheet.paint(painter, cell.x(), cell.y(), target);
  painter->restore();
}

QTextEditFlashLog::Skin QTextEditFlashLog::skinFor(SkinType type) {
  const QColor green(0x22, 0xac, 0x38), blue(0x23, 0x6e, 0xe7), red(0xff, 0x50, 0x50);
  switch (type) {
    case SkinDark:
      return {QColor(0x0d, 0x12, 0x18), QColor(0x97, 0xa3, 0xba), green, blue, red,
              skinSheet("#97a3ba", "#f0f0f0", "#323d4d", true)};
    case SkinNavy:
      return {QColor(0x08, 0x13, 0x24), QColor(0xad, 0xc3, 0xe0), green, blue, red,
              skinSheet("#adc3e0", "#f0f0f0", "#2c508a", true)};
    case SkinLight:
      return {QColor(0xf2, 0xf2, 0xf2), QColor(0x55, 0x55, 0x55), green, blue, red,
              skinSheet("#555555", "#555555", "#e6f1fd", false)};
    case SkinGreen:
    default:
      return {QColor(0x93, 0xb7, 0x97), QColor(0x44, 0x44, 0x44), green, blue, red,
              skinSheet("#444444", "#444444", "#e3f2e6", true)};
  }
}

QTextEditFlashLog::QTextEditFlashLog(QWidget *parent) : QTextEditEx(parent) {
  connect(this, &QTextEdit::textChanged, this, &QTextEditFlashLog::slotTextChanged);
}

void QTextEditFlashLog::cursorToEnd() { moveCursor(QTextCursor::End); }

void QTextEditFlashLog::recolour(int start, int end, const QColor &color) {
  QTextCursor cursor(document());
  cursor.setPosition(start);
  cursor.setPosition(end, QTextCursor::KeepAnchor);
  QTextCharFormat format;
  format.setForeground(color);
  cursor.mergeCharFormat(format);
  setTextCursor(cursor);
}

void QTextEditFlashLog::slotTextChanged() {
  const QString text = toPlainText();
  if (text.size() == lastText.size()) return;
  lastText = text;
  // Recolouring changes formats only; the blocker keeps this slot from running on itself.
  const QSignalBlocker blocker(this);
  cursorToEnd();
  const int previousStart = lastStart;
  const int previousEnd = lastEnd;
  lastStart = previousEnd;
  lastEnd = textCursor().position();
  const Skin colours = skinFor(skin);
  if (!greenMode) {
    if (previousEnd != 0 && !greenShown) {
      const int position = textCursor().position();
      recolour(previousStart, previousEnd, colours.finishedText);
      QTextCursor back = textCursor();
      back.setPosition(position);
      setTextCursor(back);
    }
    greenShown = false;
    greenSteps = 0;
    recolour(lastStart, lastEnd, colours.lastText);
  } else {
    greenShown = true;
    if (greenSteps <= 1) {
      if (previousEnd != 0) {
        recolour(previousStart, previousEnd,
                 greenSteps == 0 ? colours.finishedText : colours.greenText);
      }
      ++greenSteps;
    }
    recolour(lastStart, lastEnd, colours.greenText);
  }
  const QTextCursor failure = document()->find(tr("刷机失败"));
  if (!failure.isNull()) {
    const QTextBlock block = failure.block();
    recolour(block.position(), block.position() + block.length() - 1, colours.failureLine);
  }
  for (const LineColor &entry : lineColors) {
    const QTextBlock block = document()->findBlockByNumber(entry.lineNumber);
    if (!block.isValid()) continue;
    recolour(block.position(), block.position() + block.length() - 1, entry.color);
  }
  cursorToEnd();
}

void QTextEditFlashLog::setSkinType(SkinType type) {
  skin = type;
  const Skin colours = skinFor(type);
  setStyleSheet(colours.styleSheet);
  if (!selectedLine.isNull()) {
    QTextBlockFormat format;
    format.setBackground(colours.selectedLine);
    selectedLine.mergeBlockFormat(format);
  }
  if (finishedLines >= 1) {
    const int line = counting ? finishedLines - 1 : finishedLines;
    const QTextBlock block = document()->findBlockByLineNumber(line);
    if (!block.isValid()) return;
    const QSignalBlocker blocker(this);
    recolour(0, block.position(), colours.finishedText);
  }
  cursorToEnd();
}

void QTextEditFlashLog::insertPlainTextEx(QString text) {
  if (greenMode || text.contains(kFailureText)) counting = false;
  const QMutexLocker locker(&lock);
  if (counting) ++finishedLines;
  insertPlainText(text);
  if (finishedLines >= document()->blockCount()) finishedLines = document()->blockCount() - 1;
}

void QTextEditFlashLog::setTextCursorColor(QColor color) {
  const QSignalBlocker blocker(this);
  recolour(lastStart, lastEnd, color);
  cursorToEnd();
}

void QTextEditFlashLog::resetLastLineTextColor() { setTextCursorColor(skinFor(SkinDark).lastText); }

void QTextEditFlashLog::setNextLineColor(QColor color) {
  const QMutexLocker locker(&lock);
  for (QTextBlock block = document()->lastBlock(); block.isValid(); block = block.previous()) {
    if (block.isVisible() && !block.text().isEmpty()) {
      lineColors.append({block.blockNumber() + 1, color});
      return;
    }
  }
  // No written line yet: nothing to follow, nothing recorded.
}

void QTextEditFlashLog::reset() {
  mouseDown = false;
  finishedLines = 0;
  lastStart = lastEnd = 0;
  greenMode = false;
  counting = true;
  greenSteps = 0;
  greenShown = false;
  {
    const QMutexLocker locker(&lock);
    lineColors.clear();
  }
  selectedLine = QTextCursor();
  cursorToEnd();
}

void QTextEditFlashLog::mousePressEvent(QMouseEvent *event) {
  QTextEditEx::mousePressEvent(event);
  if (!(event->buttons() & Qt::LeftButton) || mouseDown) return;
  mouseDown = true;
  if (!selectedLine.isNull()) {
    QTextBlockFormat clear;
    clear.setBackground(QColor::fromRgba(0x00ffffff));
    selectedLine.mergeBlockFormat(clear);
  }
  QTextCursor cursor = cursorForPosition(event->position().toPoint());
  if (cursor.isNull() || cursor.atEnd()) return;
  QTextBlockFormat format;
  format.setBackground(skinFor(skin).selectedLine);
  cursor.mergeBlockFormat(format);
  selectedLine = cursor;
  setTextCursor(cursor);
}

void QTextEditFlashLog::mouseReleaseEvent(QMouseEvent *event) {
  QTextEditEx::mouseReleaseEvent(event);
  mouseDown = false;
}
