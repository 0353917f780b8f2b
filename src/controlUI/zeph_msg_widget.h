// The web view for the program's own pages that talk back to it: the bridge zephClient, a
// ready call into the page after each successful load, JSON texts sent into the page, and a
// marker with the program version in the user agent. The bridge and the calls into the page
// serve only the origin of the address the owner loaded.
#pragma once

#include <QUrl>

#include <memory>

#include "qtessella/QZephWebBase.h"

class QHostInfo;
class QZephWebBridge;

using WebTagId = int;

class QZephMsgWidget : public QZephWebBase {
  Q_OBJECT

 public:
  QZephMsgWidget(const QUrl &url, WebTagId tag, const QSize &size, QWidget *parent);
  ~QZephMsgWidget() override;

  void setTransmit(bool transmit) { transmitFlag = transmit; }
  void postJsonToWeb(const QString &json);
  // Loads another address; the bridge follows it to that address's origin.
  void setUrl(const QString &url);

  // The script postJsonToWeb runs: the text as one JavaScript string literal.
  static QString receiveMessageScript(const QString &json);
  // " ZephTools/<version>/<32 hex digits>", appended once per process to the user agent.
  static QString userAgentMarker();
  bool pageOnOwnOrigin() const;
  QZephWebBridge *bridgeObject() const { return bridge.get(); }

 signals:
  void signalSubmitSucced();
  void signalAlert(QString text);

 public slots:
  void slotGetHostInfo(const QHostInfo &) {}
  void slotLoadFinished(bool ok) override;
  void slotRecvWebJson(const QString &) {}

 private:
  void markUserAgent();

  bool transmitFlag = true;
  QUrl ownerAddress;
  std::unique_ptr<QZephWebBridge> bridge;
};
