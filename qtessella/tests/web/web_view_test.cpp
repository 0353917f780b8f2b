// The web view base against loopback servers the test starts: loading, failure and time-out,
// the script bridge and its origin, new-window links, the copy shortcut and the cookie file.
#include <QApplication>
#include <QClipboard>
#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QKeyEvent>
#include <QMenu>
#include <QNetworkCookie>
#include <QStandardPaths>
#include <QPushButton>
#include <QSignalSpy>
#include <QStackedWidget>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTest>
#include <QWebEnginePage>
#include <QWebEngineSettings>

#include <unistd.h>

#include <memory>
#include <string>

#include "testsupport/http_test_server.h"
#include "qtessella/MyCookieJar.h"
#include "qtessella/QShadowSc.h"
#include "qtessella/QZephWebBase.h"

using zeph::testing::HttpRequest;
using zeph::testing::HttpResponse;
using zeph::testing::HttpTestServer;

namespace {

constexpr int kWaitMs = 60000;

// A native object the page reaches through the bridge.
class Reporter : public QObject {
  Q_OBJECT

 public:
  QStringList messages;

 public slots:
  void report(const QString &message) { messages << message; }
};

// Stands in for the system browser.
class LinkCatcher : public QObject {
  Q_OBJECT

 public:
  QList<QUrl> urls;

 public slots:
  void open(const QUrl &url) { urls << url; }
};

HttpResponse html(const std::string &body) {
  return {200, {{"Content-Type", "text/html; charset=utf-8"}}, body};
}

// Every page reports once the bridge object appears: its own text and whether "late" exists.
const std::string kBridgePage =
    "<html><body><p>bridge page</p><script>"
    "var t = setInterval(function () {"
    "  if (window.native) { clearInterval(t);"
    "    window.native.report(document.title + 'late:' + typeof window.late); }"
    "}, 20);</script></body></html>";

std::unique_ptr<HttpTestServer> serve(HttpTestServer::Handler handler) {
  std::string why;
  auto server = HttpTestServer::start(std::move(handler), nullptr, &why);
  if (!server) qFatal("no loopback server: %s", why.c_str());
  return server;
}

QUrl urlOf(const HttpTestServer &server, const char *path) {
  return QUrl(QString::fromStdString(server.baseUrl()) + QLatin1String(path));
}

int closedPort() {
  QTcpServer probe;
  probe.listen(QHostAddress::LocalHost, 0);
  const int port = probe.serverPort();
  probe.close();
  return port;
}

QVariant evaluate(QWebEnginePage *page, const QString &script) {
  QVariant result;
  bool done = false;
  page->runJavaScript(script, [&](const QVariant &value) {
    result = value;
    done = true;
  });
  if (!QTest::qWaitFor([&done] { return done; }, kWaitMs)) return QStringLiteral("no answer");
  return result;
}

bool failurePageShown(QZephWebBase &view) {
  return view.getShadow()->isVisible() && view.getShadow()->stack()->currentIndex() == 1;
}

}  // namespace

class WebViewTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() {
    QStandardPaths::setTestModeEnabled(true);
    QDir(QFileInfo(MyCookieJar::cookieFilePath()).absolutePath()).removeRecursively();
  }

  void cleanupTestCase() {
    QDir(QFileInfo(MyCookieJar::cookieFilePath()).absolutePath()).removeRecursively();
  }

  void loadsAndHidesTheFrame() {
    auto server = serve([](const HttpRequest &) { return html("<p>hello</p>"); });
    QZephWebBase view(urlOf(*server, "/"), 7, QSize(0, 600), nullptr, true);
    QCOMPARE(view.minimumSize(), QSize(0, 0));
    QCOMPARE(view.getWebTag(), 7);
    view.resize(400, 300);
    view.show();
    QSignalSpy finished(&view, &QZephWebBase::signalLoadFinished);
    view.load();
    QVERIFY(view.loadTimer()->isActive());
    QVERIFY(view.getShadow()->isVisible());
    view.load();  // ignored while the first load runs
    QTRY_COMPARE_WITH_TIMEOUT(finished.count(), 1, kWaitMs);
    QCOMPARE(finished.first().first().toBool(), true);
    QVERIFY(view.webLoaded());
    QVERIFY(!view.loadTimer()->isActive());
    QVERIFY(!view.getShadow()->isVisible());
    const auto pageRequests = [&server] {
      const auto all = server->requests();
      return std::count_if(all.begin(), all.end(), [](const auto &r) { return r.target == "/"; });
    };
    QCOMPARE(pageRequests(), 1);
    view.load();  // finished: loads again
    QTRY_COMPARE_WITH_TIMEOUT(finished.count(), 2, kWaitMs);
  }

  void refusedPortShowsTheFailurePageAndItsButtonReloads() {
    const QUrl refused(QStringLiteral("http://127.0.0.1:%1/").arg(closedPort()));
    QZephWebBase view(refused, 0, QSize(400, 300), nullptr, true);
    view.show();
    QSignalSpy finished(&view, &QZephWebBase::signalLoadFinished);
    view.load();
    QTRY_COMPARE_WITH_TIMEOUT(finished.count(), 1, kWaitMs);
    QCOMPARE(finished.first().first().toBool(), false);
    QVERIFY(!view.webLoaded());
    QVERIFY(failurePageShown(view));
    QCOMPARE(view.getShadow()->failedLabel()->text(), QStringLiteral("页面加载失败"));
    auto *retry = qobject_cast<QPushButton *>(view.getShadow()->getButton(1));
    QCOMPARE(retry->text(), QStringLiteral("重新加载"));
    QVERIFY(!view.getShadow()->getButton(2)->isVisible());

    auto server = serve([](const HttpRequest &) { return html("<p>back</p>"); });
    view.setUrl(urlOf(*server, "/").toString());
    QTest::mouseClick(retry, Qt::LeftButton);
    QTRY_COMPARE_WITH_TIMEOUT(finished.count(), 2, kWaitMs);
    QCOMPARE(finished.last().first().toBool(), true);
    QVERIFY(view.webLoaded());
  }

  void silentServerTimesOutIntoTheFailurePage() {
    QTcpServer silent;
    QVERIFY(silent.listen(QHostAddress::LocalHost, 0));
    QList<QTcpSocket *> held;  // accepted and never answered
    connect(&silent, &QTcpServer::newConnection, this, [&] {
      while (QTcpSocket *socket = silent.nextPendingConnection()) held << socket;
    });
    QZephWebBase view(QUrl(QStringLiteral("http://127.0.0.1:%1/").arg(silent.serverPort())), 0,
                      QSize(), nullptr, true);
    view.resize(400, 300);
    view.show();
    view.setMaxTimeout(1500);
    QSignalSpy finished(&view, &QZephWebBase::signalLoadFinished);
    view.load();
    QTRY_COMPARE_WITH_TIMEOUT(finished.count(), 1, kWaitMs);
    QCOMPARE(finished.first().first().toBool(), false);
    QVERIFY(!held.isEmpty());
    QVERIFY(failurePageShown(view));
    qDeleteAll(held);
  }

  void waitsForThePageWhenFinishOnLoadIsOff() {
    auto server = serve([](const HttpRequest &) { return html("<p>ready later</p>"); });
    QZephWebBase view(urlOf(*server, "/"), 0, QSize(400, 300), nullptr, false);
    view.show();
    QSignalSpy engineFinished(&view, &QWebEngineView::loadFinished);
    QSignalSpy finished(&view, &QZephWebBase::signalLoadFinished);
    view.load();
    QTRY_COMPARE_WITH_TIMEOUT(engineFinished.count(), 1, kWaitMs);
    QCOMPARE(finished.count(), 0);
    QVERIFY(!view.webLoaded());
    QVERIFY(view.getShadow()->isVisible());
    QCOMPARE(view.getShadow()->stack()->currentIndex(), 0);
    QVERIFY(view.loadTimer()->isActive());
    view.changeWebViewFinishedState(true);
    QVERIFY(view.webLoaded());
    QVERIFY(!view.getShadow()->isVisible());
  }

  void pageReachesObjectsRegisteredBeforeTheFirstLoadOnly() {
    auto server = serve([](const HttpRequest &request) {
      const std::string title = request.target == "/second" ? "second" : "first";
      return html("<title>" + title + "</title>" + kBridgePage);
    });
    Reporter native;
    Reporter late;
    QZephWebBase view(urlOf(*server, "/"), 0, QSize(400, 300), nullptr, true);
    view.registerWindowObj(QStringLiteral("native"), &native);
    view.show();
    view.load();
    QTRY_COMPARE_WITH_TIMEOUT(native.messages, QStringList{QStringLiteral("firstlate:undefined")},
                              kWaitMs);
    view.registerWindowObj(QStringLiteral("late"), &late);
    view.load(urlOf(*server, "/second"));
    QTRY_COMPARE_WITH_TIMEOUT(native.messages.size(), 2, kWaitMs);
    QCOMPARE(native.messages.last(), QStringLiteral("secondlate:undefined"));
  }

  void bridgeScriptAssignsEveryObjectByName() {
    const QString script = QZephWebBase::bridgeScript({QStringLiteral("a"), QStringLiteral("b")});
    QVERIFY(script.startsWith(QStringLiteral("var code=\"")));
    const qsizetype a = script.indexOf(QStringLiteral("window.a = channel.objects.a;"));
    const qsizetype b = script.indexOf(QStringLiteral("window.b = channel.objects.b;"));
    QVERIFY(a > 0 && b > a);
    QVERIFY(script.contains(QStringLiteral("QWebChannelMessageTypes")));
    // The client code sits inside one double-quoted string: no raw line break or quote in it.
    const QString code = script.section(QStringLiteral("\";var myScript"), 0, 0).mid(10);
    QVERIFY(!code.contains(QLatin1Char('\n')));
    for (qsizetype at = code.indexOf(QLatin1Char('"')); at >= 0;
         at = code.indexOf(QLatin1Char('"'), at + 1)) {
      QCOMPARE(code.at(at - 1), QLatin1Char('\\'));
    }
  }

  void anotherOriginGetsNoBridge() {
    auto other = serve([](const HttpRequest &) { return html("<title>other</title><p>x</p>"); });
    const std::string otherUrl = other->baseUrl() + "/";
    auto server = serve([otherUrl](const HttpRequest &) {
      return html("<title>home</title><script>"
                  "var t = setInterval(function () { if (window.native) { clearInterval(t);"
                  "  window.native.report('home'); location.href = '" +
                  otherUrl + "'; } }, 20);</script>");
    });
    Reporter native;
    QZephWebBase view(urlOf(*server, "/"), 0, QSize(400, 300), nullptr, true);
    view.registerWindowObj(QStringLiteral("native"), &native);
    view.show();
    view.load();
    QTRY_COMPARE_WITH_TIMEOUT(native.messages, QStringList{QStringLiteral("home")}, kWaitMs);
    QTRY_COMPARE_WITH_TIMEOUT(view.page()->title(), QStringLiteral("other"), kWaitMs);
    QCOMPARE(evaluate(view.page(), QStringLiteral("typeof window.native + ',' + "
                                                  "(typeof qt === 'undefined' ? 'none' : "
                                                  "typeof qt.webChannelTransport)"))
                 .toString(),
             QStringLiteral("undefined,none"));
  }

  void newWindowLinksReachTheBrowserOnlyForWebAddresses() {
    LinkCatcher opened;
    QDesktopServices::setUrlHandler(QStringLiteral("http"), &opened, "open");
    QDesktopServices::setUrlHandler(QStringLiteral("ftp"), &opened, "open");
    auto server = serve([](const HttpRequest &) {
      return html("<a id='web' target='_blank' href='http://127.0.0.1:9/page'>web</a>"
                  "<a id='other' target='_blank' href='ftp://127.0.0.1/file'>ftp</a>");
    });
    // The engine reports the link under the mouse, then the page asks for a new tab.
    const auto click = [](QZephWebBase &view, const QString &id, const QString &link) {
      emit view.page()->linkHovered(link);
      view.page()->runJavaScript(QStringLiteral("document.getElementById('%1').click()").arg(id));
    };
    const QString web = QStringLiteral("http://127.0.0.1:9/page");
    {
      QZephWebBase plain(urlOf(*server, "/"), 0, QSize(400, 300), nullptr, true);
      plain.show();
      QSignalSpy finished(&plain, &QZephWebBase::signalLoadFinished);
      plain.load();
      QTRY_COMPARE_WITH_TIMEOUT(finished.count(), 1, kWaitMs);
      click(plain, QStringLiteral("web"), web);
      QTest::qWait(500);
      QVERIFY(opened.urls.isEmpty());  // without setOpenLinkByBrowser nothing opens
    }
    QZephWebBase view(urlOf(*server, "/"), 0, QSize(400, 300), nullptr, true);
    view.show();
    QSignalSpy finished(&view, &QZephWebBase::signalLoadFinished);
    view.load();
    QTRY_COMPARE_WITH_TIMEOUT(finished.count(), 1, kWaitMs);
    view.setOpenLinkByBrowser();
    click(view, QStringLiteral("web"), web);
    QTRY_COMPARE_WITH_TIMEOUT(opened.urls.size(), 1, kWaitMs);
    QCOMPARE(opened.urls.first(), QUrl(web));
    click(view, QStringLiteral("other"), QStringLiteral("ftp://127.0.0.1/file"));
    QTest::qWait(500);
    QCOMPARE(opened.urls.size(), 1);  // not a web address: never handed on
    QDesktopServices::unsetUrlHandler(QStringLiteral("http"));
    QDesktopServices::unsetUrlHandler(QStringLiteral("ftp"));
  }

  void copyShortcutCopiesTheSelection() {
    auto server = serve([](const HttpRequest &) { return html("<p>copied words</p>"); });
    QZephWebBase view(urlOf(*server, "/"), 0, QSize(400, 300), nullptr, true);
    view.show();
    QSignalSpy finished(&view, &QZephWebBase::signalLoadFinished);
    view.load();
    QTRY_COMPARE_WITH_TIMEOUT(finished.count(), 1, kWaitMs);
    QApplication::clipboard()->setText(QStringLiteral("untouched"));
    QKeyEvent nothingSelected(QEvent::ShortcutOverride, Qt::Key_C, Qt::ControlModifier);
    QApplication::sendEvent(&view, &nothingSelected);
    QTest::qWait(800);
    QCOMPARE(QApplication::clipboard()->text(), QStringLiteral("untouched"));

    view.page()->triggerAction(QWebEnginePage::SelectAll);
    QTRY_VERIFY_WITH_TIMEOUT(!view.selectedText().isEmpty(), kWaitMs);
    QKeyEvent copy(QEvent::ShortcutOverride, Qt::Key_C, Qt::ControlModifier);
    QApplication::sendEvent(&view, &copy);
    QVERIFY(!copy.isAccepted());
    QTRY_COMPARE_WITH_TIMEOUT(QApplication::clipboard()->text().trimmed(),
                              QStringLiteral("copied words"), kWaitMs);
  }

  void jarCookiesReachTheServer() {
    auto server = serve([](const HttpRequest &) { return html("<p>cookies</p>"); });
    {
      MyCookieJar jar;
      QNetworkCookie cookie("session", "abc123");
      cookie.setDomain(QStringLiteral("127.0.0.1"));
      cookie.setPath(QStringLiteral("/"));
      cookie.setExpirationDate(QDateTime::currentDateTimeUtc().addDays(1));
      jar.setCookies({cookie});
      jar.save();
    }
    QZephWebBase view(urlOf(*server, "/"), 0, QSize(400, 300), nullptr, true);
    view.show();
    QSignalSpy finished(&view, &QZephWebBase::signalLoadFinished);
    view.load();
    QTRY_COMPARE_WITH_TIMEOUT(finished.count(), 1, kWaitMs);
    const auto requests = server->requests();
    QVERIFY(!requests.empty());
    QVERIFY2(requests.front().header("Cookie").find("session=abc123") != std::string::npos,
             requests.front().header("Cookie").c_str());
    view.cleanCookie();
    QVERIFY(!QFile::exists(MyCookieJar::cookieFilePath()));
  }

  void contextMenuOnlyOnALoadedPage() {
    QZephWebBase view(QUrl(), 0, QSize(400, 300), nullptr, true);
    view.show();
    view.slotCustomMenuRequested(QPoint(10, 10));
    QVERIFY(view.findChildren<QMenu *>().isEmpty());
  }
};

int main(int argc, char **argv) {
  if (::geteuid() == 0) qputenv("QTWEBENGINE_CHROMIUM_FLAGS", "--no-sandbox");
  QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
  QApplication app(argc, argv);
  QCoreApplication::setApplicationName(
      QStringLiteral("qtessella_web_test_%1").arg(QCoreApplication::applicationPid()));
  Q_INIT_RESOURCE(qtessella);
  WebViewTest test;
  return QTest::qExec(&test, argc, argv);
}

#include "web_view_test.moc"
