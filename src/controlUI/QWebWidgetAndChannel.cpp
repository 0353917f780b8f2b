#include "controlUI/QWebWidgetAndChannel.h"

#include <QLoggingCategory>
#include <QQuickWindow>
#include <QSGRendererInterface>

#include "controlUI/zeph_msg_widget.h"

namespace {
Q_LOGGING_CATEGORY(lcWebWidget, "zeph.controls.webwidget")
constexpr int kLoadTimeoutMs = 30000;
}  // namespace

QWebWidgetAndChannel::QWebWidgetAndChannel(QSize size, QString url, QWidget *parent)
    : QWidget(parent) {
  // The web views draw through the software scene graph.
  QQuickWindow::setGraphicsApi(QSGRendererInterface::Software);
  setFixedSize(size);
  qCInfo(lcWebWidget) << "web page" << url;
  view = new QZephMsgWidget(QUrl(url, QUrl::TolerantMode), 0, size, this);
  view->setFixedSize(size);
  view->move(0, 0);
  view->setRightMenuVisible(false);
  view->setMaxTimeout(kLoadTimeoutMs);
  connect(view, &QZephWebBase::signalOnReceiveWebJson, this,
          &QWebWidgetAndChannel::signalOnReceiveWebJson);
  connect(view, &QWebEngineView::loadFinished, this, [this](bool ok) {
    emit singalOnLoadFinished(ok);
    reloadAllowedFlag = true;
  });
}

void QWebWidgetAndChannel::setUrl(const QString &url) { view->setUrl(url); }

void QWebWidgetAndChannel::runJavaScript(const QString &script) {
  if (script.isEmpty()) return;
  view->runJavaScript(script);
}

void QWebWidgetAndChannel::reload() {
  if (!reloadAllowedFlag) return;
  reloadAllowedFlag = false;
  view->reload();
}
