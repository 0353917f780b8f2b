#include "controlUI/streaming_url_list.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

QStreamingUrlList::QStreamingUrlList(QWidget* parent) : QWidget(parent), m_rows(new QVBoxLayout(this)) {
  setWindowFlags(Qt::Popup | Qt::FramelessWindowHint | Qt::NoDropShadowWindowHint);
  setObjectName(QStringLiteral("StreamingUrlList"));
  setAttribute(Qt::WA_StyledBackground);
  setStyleSheet(QStringLiteral("QWidget#StreamingUrlList{background:#FFFFFF;border:1px solid #E1E6F0;border-radius:4px;}"));
  m_rows->setContentsMargins(4, 4, 4, 4);
  m_rows->setSpacing(0);
  hide();
}

void QStreamingUrlList::setUrls(const QList<QString>& urls) {
  if (urls == m_urls) return;
  m_urls = urls;
  while (QLayoutItem* item = m_rows->takeAt(0)) {
    delete item->widget();
    delete item;
  }
  for (const QString& url : urls) {
    auto* row = new QWidget(this);
    row->setFixedHeight(32);
    auto* pick = new QPushButton(url, row);
    pick->setFlat(true);
    pick->setFocusPolicy(Qt::NoFocus);
    pick->setStyleSheet(QStringLiteral("QPushButton{text-align:left;border:none;font-size:13px;color:#212429;}"
                                       "QPushButton:hover{color:#1277FF;}"));
    auto* copy = new QPushButton(tr("复制"), row);
    copy->setFlat(true);
    copy->setFocusPolicy(Qt::NoFocus);
    copy->setStyleSheet(QStringLiteral("QPushButton{border:none;font-size:12px;color:#1277FF;}"));
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(8, 0, 8, 0);
    layout->addWidget(pick, 1);
    layout->addWidget(copy);
    connect(pick, &QPushButton::clicked, this, [this, url] { emit signalUrlSelected(url); });
    connect(copy, &QPushButton::clicked, this, [this, url] { emit signalCopyRequested(url); });
    m_rows->addWidget(row);
  }
  adjustSize();
}

void QStreamingUrlList::showBelow(QWidget* anchor) {
  if (anchor == nullptr) return;
  setFixedWidth(anchor->width());
  adjustSize();
  move(anchor->mapToGlobal(QPoint(0, anchor->height() + 4)));
  show();
}

void QStreamingUrlList::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  emit signalVisibilityChanged(true);
}

void QStreamingUrlList::hideEvent(QHideEvent* event) {
  QWidget::hideEvent(event);
  emit signalVisibilityChanged(false);
}
