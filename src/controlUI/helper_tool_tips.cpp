#include "controlUI/helper_tool_tips.h"

#include <qdrawutil.h>
#include <QIcon>
#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

#include "common/text_formatting.h"

namespace {
constexpr int kWidth = 240;
constexpr int kLabelWidth = 216;
constexpr int kChrome = 28;  // 16 px above the text, 12 px below
const QString kSeparator = QStringLiteral("\r\n");
}  // namespace

int QHelperToolTips::lineCount(const QString &text, const QString &separator, const QFont &font,
                               int labelWidth) {
  int lines = 0;
  for (const QString &part : text.split(separator)) {
    const int width = getTextWidth(font, part);
    if (width == 0 || labelWidth <= 0) {
      lines += 1;
    } else {
      lines += (width + labelWidth - 1) / labelWidth;
    }
  }
  return lines;
}

QString QHelperToolTips::bubbleText(const QString &text, const QString &separator, int lineHeight) {
  QString rich =
      QStringLiteral("<p style=\"line-height:%1px\">%2</p>").arg(QString::number(lineHeight), text);
  return rich.replace(separator, QStringLiteral("<br>"));
}

QHelperToolTips::QHelperToolTips(QWidget *parent, QString helpText) : QDialog(parent) {
  setWindowTitle(tr("提示"));
  setWindowFlags(Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint |
                 Qt::NoDropShadowWindowHint);
  QPalette transparent = palette();
  transparent.setBrush(QPalette::All, QPalette::Window, QColor(0, 0, 0, 0));
  setPalette(transparent);
  setAttribute(Qt::WA_TranslucentBackground);
  background = QIcon(QStringLiteral(":/Img/res/bk_help_tooltip_248x72@2x.png")).pixmap(248, 72);

  label = new QLabel(this);
  label->setFixedSize(kLabelWidth, lineHeight);
  label->setObjectName(QStringLiteral("UpdateHistoryLog"));
  label->setWordWrap(true);
  label->setContextMenuPolicy(Qt::NoContextMenu);
  label->setStyleSheet(QStringLiteral(
      "QLabel#UpdateHistoryLog{background-color:rgba(0,0,0,0);font-size:12px;color:#212429;"
      "border:none;}"));
  auto *layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  layout->addSpacing(16);
  layout->addWidget(label, 0, Qt::AlignHCenter);
  layout->addSpacing(12);
  setFixedSize(kWidth, label->height() + kChrome);
  setToolTipText(helpText);
}

void QHelperToolTips::setToolTipText(const QString &helpText) {
  if (helpText == text) return;
  text = helpText;
  const int lines = lineCount(text, kSeparator, label->font(), label->width());
  label->setText(bubbleText(text, kSeparator, lineHeight));
  label->setFixedHeight(lines * lineHeight);
  setFixedHeight(lines * lineHeight + kChrome);
  update();
}

void QHelperToolTips::setWidth(int width, int labelWidth) {
  label->setFixedSize(labelWidth == 0 ? width - 24 : labelWidth, lineHeight);
  const int lines = lineCount(text, kSeparator, label->font(), label->width());
  label->setFixedHeight(lines * lineHeight);
  setFixedSize(width, lines * lineHeight + kChrome);
}

void QHelperToolTips::paintEvent(QPaintEvent *) {
  QPainter painter(this);
  const QMargins borders(1, 9, 1, 1);
  qDrawBorderPixmap(&painter, rect(), borders, background, background.rect(), borders);
}

void QHelperToolTips::focusOutEvent(QFocusEvent *event) {
  QDialog::focusOutEvent(event);
  hide();
}
