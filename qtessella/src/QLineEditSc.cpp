#include "qtessella/QLineEditSc.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QHBoxLayout>
#include <QInputMethodEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <QTextDocumentFragment>
#include <QTimer>

#include <memory>

#include "qtessella/CJsoncpp.h"
#include "qtessella/QMenuSc.h"
#include "qtessella/QPushButtonSc.h"

namespace {

const char *const kWarningProperty = "warningField";

void copyPlain(const QString &text) {
  usyshelper::copyTextToClipboard(text.toStdWString().c_str());
}

// The standard entries the styled menus keep, by a substring of their text, in test order.
QString styledName(const QString &text, const char *context) {
  static const struct {
    const char *match;
    const char *name;
  } kNames[] = {{"Cu&t", QT_TRANSLATE_NOOP("QLineEditSc", "剪切")},
                {"Copy", QT_TRANSLATE_NOOP("QLineEditSc", "复制")},
                {"Paste", QT_TRANSLATE_NOOP("QLineEditSc", "粘贴")},
                {"Delete", QT_TRANSLATE_NOOP("QLineEditSc", "删除")},
                {"Select All", QT_TRANSLATE_NOOP("QLineEditSc", "全选")}};
  for (const auto &entry : kNames) {
    if (text.contains(QLatin1String(entry.match))) {
      return QCoreApplication::translate(context, entry.name);
    }
  }
  return {};
}

void fillStyled(QMenuSc &styled, QMenu &standard, const char *context) {
  for (QAction *action : standard.actions()) {
    if (action->text().isEmpty()) continue;
    const QString name = styledName(action->text(), context);
    if (name.isEmpty()) continue;
    action->setText(name);
    styled.addAction(action);
  }
}

}  // namespace

QLineEditSc::QLineEditSc(QWidget *parent) : QLineEdit(parent) {
  setAttribute(Qt::WA_LayoutUsesWidgetRect);
  setAttribute(Qt::WA_MacShowFocusRect, false);
  installEventFilter(this);
}

void QLineEditSc::setReadOnly(bool readOnly, bool applyStyle) {
  QLineEdit::setReadOnly(readOnly);
  if (!applyStyle) return;
  setStyleSheet(readOnly ? QStringLiteral(
                               "QLineEdit[readOnly=\"true\"] { color:#bbbbbb;border: 1px solid "
                               "#dddddd; background-color: #f4f4f4; border-radius: 2px; }")
                         : QStringLiteral(
                               "QLineEdit[readOnly=\"false\"] { color:#606E80; background-color: "
                               "#ffffff; border: 1px solid #CFD5DC; border-radius: 2px;} "
                               "QLineEdit:hover{border: 1px solid #2785FF;}"));
}

void QLineEditSc::setWarning(bool warning, const QString &message) {
  if (!isWarning()) savedEchoMode = echoMode();
  setProperty(kWarningProperty, warning);
  if (warning) {
    setStyleSheet(QStringLiteral(
        "*[warningField=\"true\"] {border: 1px solid #ff5050; border-radius: 2px;color:#ff5050}"));
    setEchoMode(Normal);
    clearFocus();
  } else {
    setStyleSheet(QStringLiteral(
        "*[warningField=\"false\"] {border: 1px solid #CFD5DC; border-radius: 2px;color:#606E80}"));
  }
  setText(message);
}

bool QLineEditSc::isWarning() const { return property(kWarningProperty).toBool(); }

QString QLineEditSc::text() const { return isWarning() ? QString() : QLineEdit::text(); }

void QLineEditSc::slotCopyText() {
  if (echoMode() != Normal) return;
  copyPlain(selectedText());
}

void QLineEditSc::slotCutText() {
  if (echoMode() != Normal) return;
  slotCopyText();
  if (!isReadOnly() && hasSelectedText()) del();
}

bool QLineEditSc::eventFilter(QObject *watched, QEvent *event) {
  if (watched == this && isWarning()) {
    const QEvent::Type type = event->type();
    if (type == QEvent::FocusIn &&
        static_cast<QFocusEvent *>(event)->reason() == Qt::ActiveWindowFocusReason) {
      clearFocus();
      return true;
    }
    if (type == QEvent::MouseButtonPress || type == QEvent::KeyPress ||
        type == QEvent::FocusIn) {
      setWarning(false, QString());
      clear();
      setEchoMode(savedEchoMode);
    }
  }
  return QLineEdit::eventFilter(watched, event);
}

void QLineEditSc::keyPressEvent(QKeyEvent *event) { QLineEdit::keyPressEvent(event); }

void QLineEditSc::contextMenuEvent(QContextMenuEvent *event) {
  const std::unique_ptr<QMenu> standard(createStandardContextMenu());
  QMenuSc menu;
  fillStyled(menu, *standard, "QLineEditSc");
  menu.exec(event->globalPos());
}

QTextEditSc::QTextEditSc(QWidget *parent) : QTextEdit(parent) {
  setAttribute(Qt::WA_LayoutUsesWidgetRect);
  setAttribute(Qt::WA_MacShowFocusRect, false);
}

void QTextEditSc::setPlaceholderText(const QString &text) {
  placeholderBackup = text;
  QTextEdit::setPlaceholderText(text);
}

void QTextEditSc::setMenuExportFileEnable(bool enable) { exportFileEnabled = enable; }

void QTextEditSc::slotCopyText() { copyPlain(textCursor().selection().toPlainText()); }

void QTextEditSc::slotCutText() {
  slotCopyText();
  QTextCursor cursor = textCursor();
  if (!isReadOnly() && cursor.hasSelection()) {
    cursor.removeSelectedText();
    setTextCursor(cursor);
  }
}

bool QTextEditSc::event(QEvent *event) {
  if (event->type() == QEvent::InputMethod && !placeholderBackup.isEmpty()) {
    const auto *input = static_cast<QInputMethodEvent *>(event);
    QTextEdit::setPlaceholderText(input->preeditString().isEmpty() ? placeholderBackup
                                                                   : QString());
  }
  return QTextEdit::event(event);
}

void QTextEditSc::contextMenuEvent(QContextMenuEvent *event) {
  const std::unique_ptr<QMenu> standard(createStandardContextMenu(event->pos()));
  QMenuSc menu;
  fillStyled(menu, *standard, "QTextEditSc");
  if (exportFileEnabled) {
    QAction *exportAction = menu.addAction(tr("导出文件"));
    connect(exportAction, &QAction::triggered, this, &QTextEditSc::signalExportFileMenuClick,
            Qt::QueuedConnection);
  }
  menu.exec(event->globalPos());
}

void QTextEditSc::mousePressEvent(QMouseEvent *event) { QTextEdit::mousePressEvent(event); }
void QTextEditSc::mouseMoveEvent(QMouseEvent *event) { QTextEdit::mouseMoveEvent(event); }
void QTextEditSc::keyPressEvent(QKeyEvent *event) { QTextEdit::keyPressEvent(event); }

QSearchEditSc::QSearchEditSc(QWidget *parent)
    : QWidget(parent),
      backgroundColors{QColor(0xFF, 0xFF, 0xFF), QColor(0xFF, 0xFF, 0xFF),
                       QColor(0xFF, 0xFF, 0xFF), QColor(0xFF, 0xFF, 0xFF)},
      borderColors{QColor(0xCF, 0xD5, 0xDC), QColor(0xCF, 0xD5, 0xDC), QColor(0x27, 0x85, 0xFF),
                   QColor(0xED, 0xEF, 0xF2)} {
  setAttribute(Qt::WA_LayoutUsesWidgetRect);
  setAttribute(Qt::WA_MacShowFocusRect, false);
  setObjectName(QStringLiteral("QSearchEditSc"));

  lineEdit = new QLineEditSc(this);
  lineEdit->setObjectName(QStringLiteral("searchLineEdit"));
  lineEdit->setAcceptDrops(false);
  lineEdit->setContextMenuPolicy(Qt::NoContextMenu);
  lineEdit->setFocusPolicy(Qt::ClickFocus);
  lineEdit->setStyleSheet(QStringLiteral(
      "QLineEditSc#searchLineEdit{ border:none; color: #606E80; background:transparent;}"));
  QFont font = QApplication::font();
  font.setPixelSize(12);
  lineEdit->setFont(font);

  clearButton = new QPushButtonSc(QStringLiteral(":/Img/res/icon_searchedit_clean.svg"), 4, 1, 0,
                                  this);
  clearButton->setFixedSize(14, 14);
  clearButton->setMouseTracking(false);
  clearButton->setToolTip(tr("清空"));
  clearButton->hide();

  auto *layout = new QHBoxLayout(this);
  layout->setSpacing(0);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addSpacing(24);
  layout->addWidget(lineEdit);
  layout->addWidget(clearButton);
  layout->addSpacing(4);

  searchIcon.load(QStringLiteral(":/Img/res/icon_searchedit_search.svg"), 4, 1);
  installEventFilter(this);
  lineEdit->installEventFilter(this);

  connect(lineEdit, &QLineEdit::textChanged, this, &QSearchEditSc::slotTextChanged);
  connect(lineEdit, &QLineEdit::textChanged, this, &QSearchEditSc::textChanged);
  connect(clearButton, &QPushButton::clicked, this, &QSearchEditSc::slotSearchClicked);
  setFixedSize(170, 22);
}

QString QSearchEditSc::text() const { return lineEdit->text(); }
void QSearchEditSc::setText(const QString &text) { lineEdit->setText(text); }
void QSearchEditSc::setPlaceholderText(const QString &text) { lineEdit->setPlaceholderText(text); }
void QSearchEditSc::clearFilter() { lineEdit->clear(); }

void QSearchEditSc::setBackgroundColor(const QColor *colors) {
  if (colors == nullptr) return;
  std::copy(colors, colors + 4, backgroundColors);
}

void QSearchEditSc::setBorderColor(const QColor *colors) {
  if (colors == nullptr) return;
  std::copy(colors, colors + 4, borderColors);
}

void QSearchEditSc::changeSearchBtnState(int state) {
  if (!isEnabled()) return;
  clearButton->setVisible(state == 0);
  clearButton->update();
}

void QSearchEditSc::setVisible(bool visible) {
  QWidget::setVisible(visible);
  if (!visible && lineEdit != nullptr) lineEdit->clear();
}

void QSearchEditSc::setEnabled(bool enabled) {
  clearButton->setEnabled(enabled);
  lineEdit->setEnabled(enabled);
  QWidget::setEnabled(enabled);
}

void QSearchEditSc::slotTextChanged(const QString &text) {
  if (!isEnabled()) return;
  clearButton->setVisible(!text.isEmpty());
}

void QSearchEditSc::slotSearchClicked() {
  if (!lineEdit->text().isEmpty()) {
    searchState = 2;
    lineEdit->clear();
    lineEdit->setFocus();
  } else {
    lineEdit->clearFocus();
  }
  update();
}

bool QSearchEditSc::eventFilter(QObject *watched, QEvent *event) {
  if (watched != this && watched != lineEdit) return QWidget::eventFilter(watched, event);
  switch (event->type()) {
    case QEvent::MouseButtonPress:
      searchState = 2;
      lineEdit->setFocus();
      update();
      break;
    case QEvent::MouseMove:
    case QEvent::Enter:
      if (searchState != 2) {
        searchState = 1;
        update();
      }
      break;
    case QEvent::Leave:
      if (searchState != 2) searchState = 0;
      update();
      break;
    case QEvent::FocusOut:
      if (!clearButton->hasFocus()) searchState = 0;
      if (lineEdit->text().isEmpty() && isEnabled()) clearButton->hide();
      update();
      break;
    case QEvent::Hide:
      if (watched == lineEdit) {
        lineEdit->clear();
        lineEdit->clearFocus();
        if (isEnabled()) clearButton->hide();
        update();
      }
      break;
    case QEvent::InputMethod:
      if (!hasFocus()) {
        auto *input = static_cast<QInputMethodEvent *>(event);
        const QString commit = input->commitString();
        input->setCommitString(QString());
        QPointer<QLineEditSc> edit = lineEdit;
        QTimer::singleShot(10, this, [edit, commit] {
          if (edit) edit->setText(edit->QLineEdit::text() + commit);
        });
        return true;
      }
      break;
    default:
      break;
  }
  return QWidget::eventFilter(watched, event);
}

void QSearchEditSc::paintEvent(QPaintEvent *) {
  QPainter painter(this);
  painter.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing);
  const int state = isEnabled() ? searchState : 3;
  const QRect area = contentsRect();
  QPainterPath outer;
  outer.addRoundedRect(QRectF(area), 2, 2);
  painter.fillPath(outer, backgroundColors[state]);
  if (borderColors[state].isValid()) {
    QPainterPath inner;
    inner.addRoundedRect(QRectF(area.adjusted(1, 1, -1, -1)), 2, 2);
    painter.fillPath(outer.subtracted(inner), borderColors[state]);
  }
  const QRect iconBox(area.left() + 10, area.top() + (area.height() - 14) / 2, 14, 14);
  searchIcon.paint(&painter, state, 0, iconBox);
}
