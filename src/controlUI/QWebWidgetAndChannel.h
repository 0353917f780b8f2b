// A fixed-size container for one of the program's own web pages that talk back to it (the
// WeChat login and binding pages): load, run a script, reload, and learn of finished loads and
// of the JSON texts the page sends.
#pragma once

#include <QSize>
#include <QString>
#include <QWidget>

class QZephMsgWidget;

class QWebWidgetAndChannel : public QWidget {
  Q_OBJECT

 public:
  QWebWidgetAndChannel(QSize size, QString url, QWidget *parent);

  void setUrl(const QString &url);
  void runJavaScript(const QString &script);
  void reload();

  QZephMsgWidget *webView() const { return view; }
  bool reloadAllowed() const { return reloadAllowedFlag; }

 signals:
  void singalOnLoadFinished(bool ok);
  void signalOnReceiveWebJson(const QString &json);

 private:
  QZephMsgWidget *view = nullptr;
  bool reloadAllowedFlag = true;
};
