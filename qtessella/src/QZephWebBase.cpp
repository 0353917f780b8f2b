#include "qtessella/QZephWebBase.h"

#include <QApplication>
#include <QDebug>
#include <QDesktopServices>
#include <QFile>
#include <QKeyEvent>
#include <QPushButton>
#include <QTimer>
#include <QWebChannel>
#include <QWebEngineCookieStore>
#include <QWebEngineProfile>
#include <QWebEngineScript>
#include <QWebEngineScriptCollection>
#include <QWebEngineUrlRequestInfo>

#include "qtessella/CJsoncpp.h"
#include "qtessella/MyCookieJar.h"
#include "qtessella/QMenuSc.h"
#include "qtessella/QShadowSc.h"

namespace {

constexpr int kLoadTimeoutMs = 20000;
constexpr int kCopyDelayMs = 500;
const char *const kLoaded = "LOADED";
const char *const kLinkHack = "LINK_HACK";

bool sameOrigin(const QUrl &a, const QUrl &b) {
  return a.isValid() && b.isValid() && a.scheme() == b.scheme() && a.host() == b.host() &&
         a.port(-1) == b.port(-1);
}

// Qt WebChannel's own client script, made safe for a double-quoted JavaScript string.
QString channelClientForString() {
  QFile file(QStringLiteral(":/qtwebchannel/qwebchannel.js"));
  if (!file.open(QIODevice::ReadOnly)) return {};
  QString code = QString::fromUtf8(file.readAll());
  code.replace(QLatin1Char('\\'), QStringLiteral("\\\\"));
  code.replace(QLatin1Char('"'), QStringLiteral("\\\""));
  code.replace(QLatin1Char('\r'), QStringLiteral("\\r"));
  code.replace(QLatin1Char('\n'), QStringLiteral("\\n"));
  code.replace(QStringLiteral("</"), QStringLiteral("<\\/"));
  return code;
}

}  // namespace

QZephWebEngineView::QZephWebEngineView(QWidget *parent) : QWebEngineView(parent) {}

QWebEngineView *QZephWebEngineView::createWindow(QWebEnginePage::WebWindowType type) {
  if (type == QWebEnginePage::WebDialog || type == QWebEnginePage::WebBrowserBackgroundTab) {
    return this;
  }
  if (!hoveredLink.isEmpty()) {
    // Only web addresses leave for the browser; other schemes could start local handlers.
    const QUrl link(hoveredLink, QUrl::TolerantMode);
    const QString scheme = link.scheme().toLower();
    if (scheme == QLatin1String("http") || scheme == QLatin1String("https")) {
      QDesktopServices::openUrl(link);
    }
  }
  return nullptr;
}

QZephWebEnginePage::QZephWebEnginePage(QObject *parent) : QWebEnginePage(parent) {}

QZephWebEnginePage::QZephWebEnginePage(QWebEngineProfile *profile, QObject *parent)
    : QWebEnginePage(profile, parent) {}

void QZephWebEnginePage::setBridgeOrigin(const QUrl &origin, QWebChannel *channel) {
  bridgeOrigin = origin;
  bridgeChannel = channel;
}

// The bridge belongs to the loaded address's origin: a main-frame navigation elsewhere takes
// the channel away before the new document exists, and coming back gives it again.
bool QZephWebEnginePage::acceptNavigationRequest(const QUrl &url, NavigationType type,
                                                 bool isMainFrame) {
  if (isMainFrame && bridgeChannel) {
    QWebChannel *wanted = sameOrigin(url, bridgeOrigin) ? bridgeChannel.data() : nullptr;
    if (webChannel() != wanted) setWebChannel(wanted);
  }
  return QWebEnginePage::acceptNavigationRequest(url, type, isMainFrame);
}

QMyInterceptor::QMyInterceptor(QObject *parent) : QWebEngineUrlRequestInterceptor(parent) {}

void QMyInterceptor::setHeaderTemplate(const QWebEngineHttpRequest &request) {
  headerTemplate = request;
}

void QMyInterceptor::interceptRequest(QWebEngineUrlRequestInfo &info) {
  emit signal_request_url(info.requestUrl().toString());
  if (info.requestUrl() != headerTemplate.url()) return;
  for (const QByteArray &name : headerTemplate.headers()) {
    info.setHttpHeader(name, headerTemplate.header(name));
  }
}

QZephWebBase::QZephWebBase(const QUrl &url, int tag, QSize size, QWidget *parent,
                           bool finishOnLoadFlag, QShadowSc *shadow)
    : QZephWebEngineView(parent),
      address(url),
      webTag(tag),
      shadowFrame(shadow),
      finishOnLoad(finishOnLoadFlag) {
  if (size.width() > 0 && size.height() > 0) setMinimumSize(size);
  setObjectName(QStringLiteral("zephWebView"));
  setAcceptDrops(false);
  setContextMenuPolicy(Qt::CustomContextMenu);
  setProperty(kLoaded, false);
  if (shadowFrame == nullptr) {
    shadowFrame = new QShadowSc(this, 0, false);
    shadowFrame->setBottomOffeset(0.05);
    shadowFrame->setFixedSize(this->size());
    shadowFrame->setFailedText(tr("页面加载失败"));
    if (auto *retry = qobject_cast<QPushButton *>(shadowFrame->getButton(1))) {
      retry->setText(tr("重新加载"));
    }
  }
  connect(shadowFrame, &QShadowSc::signalBtnClicked, this, [this] { reload(); });
  connect(shadowFrame, &QShadowSc::signalBtn2Clicked, this, [this] {
    if (parentWidget() != nullptr) parentWidget()->close();
  });
  loadTimeout = new QTimer(this);
  loadTimeout->setInterval(kLoadTimeoutMs);
  connect(loadTimeout, &QTimer::timeout, this, &QZephWebBase::slotLoadPageTimeOut);
  connect(this, &QWebEngineView::loadFinished, this, [this](bool ok) { slotLoadFinished(ok); });
  connect(this, &QWebEngineView::loadProgress, this, &QZephWebBase::slotLoadProgress);
  connect(this, &QWidget::customContextMenuRequested, this,
          [this](const QPoint &pos) { slotCustomMenuRequested(pos); });
  installEventFilter(this);
}

QZephWebBase::~QZephWebBase() {
  disconnect();
  if (webPage != nullptr && webPage->parent() == this) {
    // The page goes before the view's own teardown, which must not find it half-deleted.
    QWebEngineView::setPage(nullptr);
    delete webPage;
    webPage = nullptr;
  }
}

void QZephWebBase::initlizedWeb() {
  if (initialised) return;
  initialised = true;
  channel = new QWebChannel(this);
  setPage(new QZephWebEnginePage(this));
  cookieStore = std::make_unique<MyCookieJar>();
  cookieStore->load();
  setCookieJar(cookieStore.get());
}

void QZephWebBase::setPage(QWebEnginePage *newPage) {
  QWebEnginePage *old = webPage;
  webPage = newPage;
  if (webPage != nullptr) {
    if (!interceptor) {
      interceptor = std::make_unique<QMyInterceptor>();
      connect(interceptor.get(), &QMyInterceptor::signal_request_url, this,
              &QZephWebBase::signalRequestUrl);
    }
    // Registered on this page only, so the header template reaches this view's requests.
    webPage->setUrlRequestInterceptor(interceptor.get());
    if (auto *own = qobject_cast<QZephWebEnginePage *>(webPage)) {
      own->setBridgeOrigin(address, channel);
    } else {
      webPage->setWebChannel(channel);
    }
  }
  // The view drops a default page of its own when it is given another one.
  QWebEngineView::setPage(webPage);
  if (old != nullptr && old != newPage) delete old;
}

void QZephWebBase::setUrl(const QString &url) { address = QUrl(url, QUrl::TolerantMode); }

void QZephWebBase::beginLoading() {
  loadTimeout->start();
  setProperty(kLoaded, false);
  checkRegisterObject();
  shadowFrame->showShadow(QShadowSc::SW_LOADING);
  if (auto *own = qobject_cast<QZephWebEnginePage *>(webPage)) {
    own->setBridgeOrigin(address, channel);
  }
}

void QZephWebBase::load() {
  initlizedWeb();
  if (loadTimeout->isActive()) return;
  beginLoading();
  qDebug() << "Load URL :" << address;
  if (interceptor) interceptor->setHeaderTemplate(QWebEngineHttpRequest());
  if (storedRequest.url().isEmpty()) {
    QWebEngineView::load(address);
  } else {
    QWebEngineView::load(storedRequest);
  }
}

void QZephWebBase::load(const QUrl &url) {
  initlizedWeb();
  storedRequest = QWebEngineHttpRequest();
  address = url;
  load();
}

void QZephWebBase::load(const QWebEngineHttpRequest &request) {
  storedRequest = request;
  initlizedWeb();
  if (loadTimeout->isActive()) return;
  address = request.url();
  beginLoading();
  if (interceptor) interceptor->setHeaderTemplate(request);
  qDebug() << "Load URL :" << address;
  QWebEngineView::load(request);
}

void QZephWebBase::stop() {
  setProperty(kLoaded, false);
  loadTimeout->stop();
  if (initialised) QWebEngineView::stop();
}

void QZephWebBase::reload() {
  initlizedWeb();
  if (loadTimeout->isActive()) return;
  QWebEngineView::stop();
  load();
}

void QZephWebBase::setMaxTimeout(int ms) { loadTimeout->setInterval(ms); }
void QZephWebBase::setRightMenuVisible(bool visible) { menuEnabled = visible; }

void QZephWebBase::setOpenLinkByBrowser() {
  initlizedWeb();
  if (webPage == nullptr || webPage->property(kLinkHack).isValid()) return;
  webPage->setProperty(kLinkHack, true);
  connect(webPage, &QWebEnginePage::linkHovered, this,
          [this](const QString &url) { hoveredLink = url; });
}

void QZephWebBase::registerWindowObj(const QString &name, QObject *object) {
  bridgeObjects.insert(name, object);
}

void QZephWebBase::runJavaScript(const QString &script) {
  initlizedWeb();
  webPage->runJavaScript(script, QWebEngineScript::MainWorld);
}

void QZephWebBase::injectJavaScript(const QWebEngineScript &script) {
  initlizedWeb();
  webPage->scripts().insert(script);
}

QString QZephWebBase::bridgeScript(const QStringList &names) {
  QString start = QStringLiteral("new QWebChannel(qt.webChannelTransport, function (channel){");
  for (const QString &name : names) {
    start += QStringLiteral("window.%1 = channel.objects.%2;").arg(name, name);
  }
  start += QStringLiteral("});");
  const QString code = channelClientForString() + start;
  return QStringLiteral("var code=\"") + code + QStringLiteral("\";") +
         QStringLiteral("var myScript = document.createElement('script');\r\n"
                        "myScript.type = 'text/javascript';\r\n"
                        "myScript.appendChild(document.createTextNode(code));\r\n"
                        "document.body.appendChild(myScript);\r\n");
}

void QZephWebBase::checkRegisterObject() {
  if (bridgeObjects.isEmpty()) return;
  if (!bridgeInjected) {
    bridgeInjected = true;
    for (auto it = bridgeObjects.cbegin(); it != bridgeObjects.cend(); ++it) {
      channel->registerObject(it.key(), it.value());
    }
  }
  // The script only runs where the bridge belongs; the transport is absent elsewhere anyway.
  const QString origin = address.adjusted(QUrl::RemovePath | QUrl::RemoveQuery |
                                          QUrl::RemoveFragment | QUrl::RemoveUserInfo)
                             .toString(QUrl::FullyEncoded);
  QString guard = origin;
  guard.replace(QLatin1Char('\\'), QStringLiteral("\\\\")).replace(QLatin1Char('\''),
                                                                    QStringLiteral("\\'"));
  QWebEngineScript script;
  script.setName(QStringLiteral("zephBridge"));
  script.setSourceCode(QStringLiteral("if (window.location.origin === '%1' && "
                                      "typeof qt !== 'undefined' && qt.webChannelTransport) {")
                           .arg(guard) +
                       bridgeScript(bridgeObjects.keys()) + QStringLiteral("}"));
  script.setInjectionPoint(QWebEngineScript::DocumentReady);
  script.setWorldId(QWebEngineScript::MainWorld);
  script.setRunsOnSubFrames(false);
  // A load on another origin replaces the script, so the bridge follows the loaded address.
  QWebEngineScriptCollection &scripts = webPage->scripts();
  const QList<QWebEngineScript> present = scripts.find(script.name());
  if (present.size() == 1 && present.front().sourceCode() == script.sourceCode()) return;
  for (const QWebEngineScript &old : present) scripts.remove(old);
  scripts.insert(script);
}

void QZephWebBase::slotLoadFinished(bool ok) {
  qDebug() << "QZephWebBase::slotLoadFinished" << ok;
  if (ok && !finishOnLoad) return;
  changeWebViewFinishedState(ok);
}

void QZephWebBase::changeWebViewFinishedState(bool ok) {
  emit signalLoadFinished(ok);
  setProperty(kLoaded, ok);
  loadTimeout->stop();
  shadowFrame->showShadow(ok ? QShadowSc::SW_HIDE : QShadowSc::SW_FAILED);
}

void QZephWebBase::slotLoadProgress(int progress) {
  qDebug() << "QZephWebBase::slotLoadProgress" << progress;
  emit signalLoadProgress(progress);
}

void QZephWebBase::slotLoadPageTimeOut() {
  qDebug() << "QZephWebBase::slotLoadPageTimeOut  10s";
  loadTimeout->stop();
  QWebEngineView::stop();
}

void QZephWebBase::showLoadingPage(bool show) {
  if (show) {
    if (!loadTimeout->isActive()) loadTimeout->start();
    shadowFrame->showShadow(QShadowSc::SW_LOADING);
  } else {
    shadowFrame->showShadow(QShadowSc::SW_HIDE);
  }
}

void QZephWebBase::setShadowBtn2Visible() {
  if (QWidget *second = shadowFrame->getButton(2)) second->show();
}

bool QZephWebBase::webLoaded() const { return property(kLoaded).toBool(); }

void QZephWebBase::slotCustomMenuRequested(const QPoint &) {
  if (!menuEnabled || !webLoaded()) return;
  const auto menus = findChildren<QMenu *>();
  for (QMenu *menu : menus) {
    if (menu->isVisible()) return;
  }
  for (QMenu *menu : menus) menu->close();
  auto *menu = new QMenuSc(this);
  menu->setAttribute(Qt::WA_DeleteOnClose);
  QAction *again = menu->addAction(tr("重新加载"));
  connect(again, &QAction::triggered, this, [this] { reload(); });
  menu->exec(QCursor::pos());
}

bool QZephWebBase::eventFilter(QObject *watched, QEvent *event) {
  if (watched == this && event->type() == QEvent::ShortcutOverride) {
    auto *key = static_cast<QKeyEvent *>(event);
    const bool copyKeys = key->matches(QKeySequence::Copy) || key->matches(QKeySequence::Cut) ||
                          (key->key() == Qt::Key_Control &&
                           key->modifiers().testFlag(Qt::ControlModifier));
    if (copyKeys) {
      event->ignore();
      copySelectionSoon();
      return true;
    }
  }
  return QZephWebEngineView::eventFilter(watched, event);
}

void QZephWebBase::copySelectionSoon() {
  QTimer::singleShot(kCopyDelayMs, this, [this] {
    const QString selected = selectedText();
    if (selected.isEmpty()) return;
    usyshelper::copyTextToClipboard(selected.toStdWString().c_str());
  });
}

void QZephWebBase::setCookieJar(MyCookieJar *jar) {
  if (jar == nullptr || webPage == nullptr) return;
  QWebEngineCookieStore *store = webPage->profile()->cookieStore();
  for (const QNetworkCookie &cookie : jar->mycookies()) store->setCookie(cookie, QUrl());
}

void QZephWebBase::saveCookie() {
  initlizedWeb();
  cookieStore->save();
}

void QZephWebBase::cleanCookie() {
  initlizedWeb();
  cookieStore->clearCookies();
}

void QZephWebBase::reloadCookie() {
  initlizedWeb();
  cookieStore->load();
  setCookieJar(cookieStore.get());
}

void QZephWebBase::cleanCookieStore() {
  initlizedWeb();
  QWebEngineProfile *profile = webPage->profile();
  profile->clearHttpCache();
  profile->clearAllVisitedLinks();
  profile->cookieStore()->deleteAllCookies();
  profile->cookieStore()->deleteSessionCookies();
}
