// The base of every embedded web page: a web engine view with its own page, a WebChannel
// bridge that offers named native objects to the page's script, a shadow frame over the page
// while it loads or after it failed, a load time-out and a file-backed cookie store.
#pragma once

#include <QMap>
#include <QPointer>
#include <QUrl>
#include <QWebEngineHttpRequest>
#include <QWebEnginePage>
#include <QWebEngineUrlRequestInterceptor>
#include <QWebEngineView>

#include <memory>

#include "qtessella/qtessella_export.h"

class MyCookieJar;
class QShadowSc;
class QTimer;
class QWebChannel;
class QWebEngineScript;

class QTESSELLA_EXPORT QZephWebEngineView : public QWebEngineView {
  Q_OBJECT

 public:
  explicit QZephWebEngineView(QWidget *parent = nullptr);

 protected:
  QWebEngineView *createWindow(QWebEnginePage::WebWindowType type) override;

  QString hoveredLink;
};

class QTESSELLA_EXPORT QZephWebEnginePage : public QWebEnginePage {
  Q_OBJECT

 public:
  explicit QZephWebEnginePage(QObject *parent = nullptr);
  QZephWebEnginePage(QWebEngineProfile *profile, QObject *parent);

  // The origin whose documents may use the bridge; an empty URL allows none.
  void setBridgeOrigin(const QUrl &origin, QWebChannel *channel);

 protected:
  bool acceptNavigationRequest(const QUrl &url, NavigationType type, bool isMainFrame) override;

 private:
  QUrl bridgeOrigin;
  QPointer<QWebChannel> bridgeChannel;
};

class QTESSELLA_EXPORT QMyInterceptor : public QWebEngineUrlRequestInterceptor {
  Q_OBJECT

 public:
  explicit QMyInterceptor(QObject *parent = nullptr);

  void interceptRequest(QWebEngineUrlRequestInfo &info) override;
  void setHeaderTemplate(const QWebEngineHttpRequest &request);

 signals:
  void signal_request_url(const QString &strUrl);

 private:
  QWebEngineHttpRequest headerTemplate;
};

class QTESSELLA_EXPORT QZephWebBase : public QZephWebEngineView {
  Q_OBJECT

 public:
  QZephWebBase(const QUrl &url, int webTag, QSize size, QWidget *parent, bool finishOnLoad,
               QShadowSc *shadow = nullptr);
  ~QZephWebBase() override;

  void setUrl(const QString &url);
  void load();
  void load(const QUrl &url);
  void load(const QWebEngineHttpRequest &request);
  void stop();
  void setMaxTimeout(int ms);
  void setRightMenuVisible(bool visible);
  void setOpenLinkByBrowser();
  int getWebTag() const { return webTag; }
  QShadowSc *getShadow() const { return shadowFrame; }
  void setPage(QWebEnginePage *page);
  void registerWindowObj(const QString &name, QObject *object);
  void runJavaScript(const QString &script);
  void injectJavaScript(const QWebEngineScript &script);
  void changeWebViewFinishedState(bool ok);
  void showLoadingPage(bool show);
  void setShadowBtn2Visible();
  bool webLoaded() const;
  void saveCookie();
  void cleanCookie();
  void reloadCookie();
  void cleanCookieStore();
  void setCookieJar(MyCookieJar *jar);

  bool eventFilter(QObject *watched, QEvent *event) override;

  QTimer *loadTimer() const { return loadTimeout; }
  // The script the page receives for the bridge objects registered before the first load.
  static QString bridgeScript(const QStringList &names);

 signals:
  void signalOnReceiveWebJson(const QString &json);
  void signalLoadFinished(bool ok);
  void signalLoadProgress(int progress);
  void signalRequestUrl(const QString &strUrl);

 public slots:
  virtual void reload();
  virtual void slotLoadFinished(bool ok);
  void slotLoadProgress(int progress);
  virtual void slotCustomMenuRequested(const QPoint &pos);
  void slotLoadPageTimeOut();

 private:
  void initlizedWeb();
  void checkRegisterObject();
  void beginLoading();
  void copySelectionSoon();

  bool initialised = false;
  QUrl address;
  int webTag = 0;
  QWebEnginePage *webPage = nullptr;
  QWebChannel *channel = nullptr;
  QWebEngineHttpRequest storedRequest;
  std::unique_ptr<QMyInterceptor> interceptor;
  std::unique_ptr<MyCookieJar> cookieStore;
  bool menuEnabled = true;
  QTimer *loadTimeout = nullptr;
  QShadowSc *shadowFrame = nullptr;
  bool bridgeInjected = false;
  QMap<QString, QObject *> bridgeObjects;
  bool finishOnLoad = true;
};
