#include "controlUI/zeph_msg_widget.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QLoggingCategory>
#include <QUuid>
#include <QWebEnginePage>
#include <QWebEngineProfile>

#include "main/client_version.h"
#include "controlUI/zeph_web_bridge.h"

namespace {

Q_LOGGING_CATEGORY(lcWebBridge, "zeph.controls.webbridge")

bool sameOrigin(const QUrl &a, const QUrl &b) {
  return a.isValid() && b.isValid() && a.scheme() == b.scheme() && a.host() == b.host() &&
         a.port(-1) == b.port(-1);
}

// A marker made once per process: every page on the shared default profile carries it.
const QString &processMarker() {
  static const QString marker = QStringLiteral(" ZephTools/%1/%2")
                                    .arg(QString::fromLatin1(kClientVersion),
                                         QUuid::createUuid().toString(QUuid::Id128));
  return marker;
}

}  // namespace

QZephMsgWidget::QZephMsgWidget(const QUrl &url, WebTagId tag, const QSize &size, QWidget *parent)
    : QZephWebBase(url, tag, size, parent, true, nullptr),
      ownerAddress(url),
      bridge(std::make_unique<QZephWebBridge>()) {
  setOpenLinkByBrowser();
  transmitFlag = true;
  // Calls from a document of another origin are dropped here as well as by the channel.
  const auto fromOwnOrigin = [this](const char *call) {
    if (pageOnOwnOrigin()) return true;
    qCWarning(lcWebBridge) << "zephClient call" << call << "dropped: page on"
                           << (page() != nullptr ? page()->url().toString(QUrl::RemoveQuery)
                                                 : QString());
    return false;
  };
  connect(bridge.get(), &QZephWebBridge::signal_send_message, this,
          [this, fromOwnOrigin](const QString &json) {
            if (!fromOwnOrigin("sendMessage")) return;
            emit signalOnReceiveWebJson(json);
            slotRecvWebJson(json);
          });
  connect(bridge.get(), &QZephWebBridge::signal_submit_succed, this, [this, fromOwnOrigin] {
    if (fromOwnOrigin("submitSucced")) emit signalSubmitSucced();
  });
  connect(bridge.get(), &QZephWebBridge::signal_alert, this,
          [this, fromOwnOrigin](const QString &text) {
            if (fromOwnOrigin("alert")) emit signalAlert(text);
          });
  registerWindowObj(QStringLiteral("zephClient"), bridge.get());
  markUserAgent();
}

QZephMsgWidget::~QZephMsgWidget() = default;

void QZephMsgWidget::markUserAgent() {
  if (page() == nullptr || page()->profile() == nullptr) return;
  QWebEngineProfile *profile = page()->profile();
  const QString agent = profile->httpUserAgent();
  if (!agent.contains(processMarker())) profile->setHttpUserAgent(agent + processMarker());
}

QString QZephMsgWidget::userAgentMarker() { return processMarker(); }

void QZephMsgWidget::setUrl(const QString &url) {
  ownerAddress = QUrl(url, QUrl::TolerantMode);
  QZephWebBase::setUrl(url);
  // A load still running would make load() wait for it and keep the page on the old address,
  // while the bridge already answers only the new one: abandon it first.
  stop();
  load();
}

bool QZephMsgWidget::pageOnOwnOrigin() const {
  return page() != nullptr && sameOrigin(page()->url(), ownerAddress);
}

void QZephMsgWidget::slotLoadFinished(bool ok) {
  if (ok && page() != nullptr && pageOnOwnOrigin()) {
    page()->runJavaScript(QStringLiteral("window._pcReady();"));
  }
  if (transmitFlag) QZephWebBase::slotLoadFinished(ok);
}

QString QZephMsgWidget::receiveMessageScript(const QString &json) {
  // A one-element JSON array gives the text as a JSON string literal, a valid JavaScript one
  // too once the two line separators JSON leaves raw are escaped.
  QString literal =
      QString::fromUtf8(QJsonDocument(QJsonArray{json}).toJson(QJsonDocument::Compact));
  literal = literal.mid(1, literal.size() - 2);
  literal.replace(QChar(0x2028), QStringLiteral("\\u2028"));
  literal.replace(QChar(0x2029), QStringLiteral("\\u2029"));
  return QStringLiteral("pcWeChat.receiveMessage(%1);").arg(literal);
}

void QZephMsgWidget::postJsonToWeb(const QString &json) {
  if (page() == nullptr) return;
  if (!pageOnOwnOrigin()) {
    qCWarning(lcWebBridge) << "text for the page not sent: page left its origin";
    return;
  }
  page()->runJavaScript(receiveMessageScript(json));
}
