// The object the program's own web pages reach as window.zephClient: each slot the page calls
// becomes a signal for the native owner. The slot and argument names are the page interface.
#pragma once

#include <QObject>
#include <QString>

class QZephWebBridge : public QObject {
  Q_OBJECT

 public:
  using QObject::QObject;

 signals:
  void signal_send_message(const QString &smsg);
  void signal_submit_succed();
  void signal_alert(QString text);

 public slots:
  void fxSendWebJson(const QString &s);
  void sendMessage(const QString &smsg);
  void submitSucced();
  void alert(QString text);
};
