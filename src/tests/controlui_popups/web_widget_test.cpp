// The web view for the program's own pages against loopback servers the test starts: the four
// bridge calls, the ready call, texts sent into the page, other origins, the user agent marker
// and the container's reload rule.
#include <QApplication>
#include <QDir>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTest>
#include <QWebEnginePage>
#include <QWebEngineProfile>

#include <unistd.h>

#include <algorithm>
#include <memory>
#include <string>

#include "controlUI/QWebWidgetAndChannel.h"
#include "controlUI/zeph_msg_widget.h"
#include "controlUI/zeph_web_bridge.h"
#include "testsupport/deadline.h"
#include "testsupport/http_test_server.h"

using zeph::testing::HttpRequest;
using zeph::testing::HttpResponse;
using zeph::testing::HttpTestServer;

namespace {

int waitMs() { return zeph::testing::allowed(std::chrono::milliseconds(60000)).count(); }

HttpResponse html(const std::string &body) {
  return {200, {{"Content-Type", "text/html; charset=utf-8"}}, body};
}

// The program's page: it reports through every bridge call once zephClient appears, pings
// /ready from its ready hook and keeps what the program sends it.
const std::string kOwnPage =
    "<html><body><p>own page</p><script>"
    "window._pcReady = function () { new Image().src = '/ready?' + Math.random(); };"
    "window.pcWeChat = { receiveMessage: function (t) { window.got = t; } };"
    "var t = setInterval(function () {"
    "  if (window.zephClient) { clearInterval(t);"
    "    zephClient.sendMessage('{}'); zephClient.fxSendWebJson('{}');"
    "    zephClient.alert('x'); zephClient.submitSucced(); }"
    "}, 20);</script></body></html>";

// A page elsewhere that would use everything the program offers if it got it.
const std::string kForeignPage =
    "<html><body><p>foreign page</p><script>"
    "window._pcReady = function () { new Image().src = '/ready?' + Math.random(); };"
    "window.pcWeChat = { receiveMessage: function (t) { window.got = t; } };"
    "setInterval(function () { if (window.zephClient) zephClient.sendMessage('stolen'); }, 20);"
    "</script></body></html>";

std::unique_ptr<HttpTestServer> serve(const std::string &page) {
  std::string why;
  auto server = HttpTestServer::start(
      [page](const HttpRequest &request) {
        if (request.target.rfind("/ready", 0) == 0) return HttpResponse{204, {}, ""};
        return html(page);
      },
      nullptr, &why);
  if (!server) qFatal("no loopback server: %s", why.c_str());
  return server;
}

QString urlOf(const HttpTestServer &server) {
  return QString::fromStdString(server.baseUrl()) + QStringLiteral("/page");
}

long countOf(const HttpTestServer &server, const std::string &prefix) {
  const auto all = server.requests();
  return std::count_if(all.begin(), all.end(),
                       [&prefix](const HttpRequest &r) { return r.target.rfind(prefix, 0) == 0; });
}

QVariant evaluate(QWebEnginePage *page, const QString &script) {
  QVariant result;
  bool done = false;
  page->runJavaScript(script, [&](const QVariant &value) {
    result = value;
    done = true;
  });
  if (!QTest::qWaitFor([&done] { return done; }, waitMs())) return QStringLiteral("no answer");
  return result;
}

}  // namespace

class WebWidgetTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() { QStandardPaths::setTestModeEnabled(true); }
  void pageCallsReachTheOwner();
  void readyCallFollowsEachSuccessfulLoad();
  void textsReachThePageUnchanged_data();
  void textsReachThePageUnchanged();
  void anotherOriginGetsNothing();
  void userAgentCarriesTheVersionMarkerOnce();
  void containerReloadsOnceUntilTheLoadEnds();
  void anotherAddressWhileLoadingIsLoaded();
};

void WebWidgetTest::pageCallsReachTheOwner() {
  auto server = serve(kOwnPage);
  QZephMsgWidget view(QUrl(urlOf(*server)), 0, QSize(400, 300), nullptr);
  view.show();
  QSignalSpy json(&view, &QZephWebBase::signalOnReceiveWebJson);
  QSignalSpy alerts(&view, &QZephMsgWidget::signalAlert);
  QSignalSpy submitted(&view, &QZephMsgWidget::signalSubmitSucced);
  view.load();
  QTRY_COMPARE_WITH_TIMEOUT(submitted.count(), 1, waitMs());
  QCOMPARE(json.count(), 2);  // sendMessage and fxSendWebJson
  QCOMPARE(json.at(0).at(0).toString(), QStringLiteral("{}"));
  QCOMPARE(json.at(1).at(0).toString(), QStringLiteral("{}"));
  QCOMPARE(alerts.count(), 1);
  QCOMPARE(alerts.at(0).at(0).toString(), QStringLiteral("x"));
}

void WebWidgetTest::readyCallFollowsEachSuccessfulLoad() {
  auto server = serve(kOwnPage);
  QZephMsgWidget view(QUrl(urlOf(*server)), 0, QSize(400, 300), nullptr);
  view.show();
  QSignalSpy finished(&view, &QZephWebBase::signalLoadFinished);
  view.load();
  QTRY_COMPARE_WITH_TIMEOUT(countOf(*server, "/ready"), 1L, waitMs());
  QCOMPARE(finished.count(), 1);
  view.reload();
  QTRY_COMPARE_WITH_TIMEOUT(countOf(*server, "/ready"), 2L, waitMs());
  QCOMPARE(finished.count(), 2);
  // Without transmitting, a load runs the ready call only: the base never hears of it.
  view.setTransmit(false);
  view.page()->triggerAction(QWebEnginePage::Reload);
  QTRY_COMPARE_WITH_TIMEOUT(countOf(*server, "/ready"), 3L, waitMs());
  QCOMPARE(finished.count(), 2);
  // A failed load runs no ready call but still reaches the base (its failure page).
  view.setTransmit(true);
  const long pings = countOf(*server, "/ready");
  view.setUrl(QStringLiteral("http://127.0.0.1:1/page"));
  QTRY_COMPARE_WITH_TIMEOUT(finished.count(), 3, waitMs());
  QCOMPARE(finished.last().at(0).toBool(), false);
  QCOMPARE(countOf(*server, "/ready"), pings);
}

void WebWidgetTest::textsReachThePageUnchanged_data() {
  QTest::addColumn<QString>("text");
  QTest::newRow("quotes") << QStringLiteral("{\"a\":\"it's \\\"q\\\"\"}");
  QTest::newRow("backslashes and line breaks") << QStringLiteral("C:\\path\\n\nline two\r\nend\\");
  QTest::newRow("line and paragraph separators")
      << QStringLiteral("a") + QChar(0x2028) + QStringLiteral("b") + QChar(0x2029);
  QTest::newRow("script-like text") << QStringLiteral("');alert(1);//</script>");
}

void WebWidgetTest::textsReachThePageUnchanged() {
  QFETCH(QString, text);
  auto server = serve(kOwnPage);
  QZephMsgWidget view(QUrl(urlOf(*server)), 0, QSize(400, 300), nullptr);
  view.show();
  QSignalSpy finished(&view, &QZephWebBase::signalLoadFinished);
  view.load();
  QTRY_COMPARE_WITH_TIMEOUT(finished.count(), 1, waitMs());
  view.postJsonToWeb(text);
  QCOMPARE(evaluate(view.page(), QStringLiteral("window.got")).toString(), text);
}

void WebWidgetTest::anotherOriginGetsNothing() {
  auto own = serve(kOwnPage);
  auto foreign = serve(kForeignPage);
  QZephMsgWidget view(QUrl(urlOf(*own)), 0, QSize(400, 300), nullptr);
  view.show();
  QSignalSpy json(&view, &QZephWebBase::signalOnReceiveWebJson);
  QSignalSpy engineFinished(&view, &QWebEngineView::loadFinished);
  view.load();
  QTRY_COMPARE_WITH_TIMEOUT(json.count(), 2, waitMs());
  // The page moves elsewhere by itself (a link, a redirect).
  view.page()->load(QUrl(urlOf(*foreign)));
  QTRY_COMPARE_WITH_TIMEOUT(engineFinished.count(), 2, waitMs());
  QVERIFY(!view.pageOnOwnOrigin());
  QCOMPARE(evaluate(view.page(), QStringLiteral("typeof window.zephClient")).toString(),
           QStringLiteral("undefined"));
  QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("not sent")));
  view.postJsonToWeb(QStringLiteral("secret"));
  QCOMPARE(evaluate(view.page(), QStringLiteral("typeof window.got")).toString(),
           QStringLiteral("undefined"));
  QCOMPARE(countOf(*foreign, "/ready"), 0L);
  // A call that reached the bridge anyway is dropped.
  QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("dropped")));
  view.bridgeObject()->sendMessage(QStringLiteral("stolen"));
  QCOMPARE(json.count(), 2);
}

void WebWidgetTest::userAgentCarriesTheVersionMarkerOnce() {
  auto server = serve(kOwnPage);
  QZephMsgWidget first(QUrl(urlOf(*server)), 0, QSize(400, 300), nullptr);
  QZephMsgWidget second(QUrl(urlOf(*server)), 0, QSize(400, 300), nullptr);
  const QString agent = first.page()->profile()->httpUserAgent();
  const QRegularExpression marker(QStringLiteral(" ZephTools/6\\.0\\.3\\.17/[0-9a-f]{32}$"));
  QVERIFY2(marker.match(agent).hasMatch(), qPrintable(agent));
  QCOMPARE(agent.count(QStringLiteral("ZephTools")), 1);
  QSignalSpy finished(&first, &QZephWebBase::signalLoadFinished);
  first.load();
  QTRY_COMPARE_WITH_TIMEOUT(finished.count(), 1, waitMs());
  const auto requests = server->requests();
  QVERIFY(QString::fromStdString(requests.front().header("User-Agent"))
              .endsWith(QZephMsgWidget::userAgentMarker()));
}

void WebWidgetTest::containerReloadsOnceUntilTheLoadEnds() {
  auto server = serve(kOwnPage);
  QWebWidgetAndChannel widget(QSize(360, 360), urlOf(*server), nullptr);
  QCOMPARE(widget.size(), QSize(360, 360));
  QCOMPARE(widget.webView()->size(), QSize(360, 360));
  widget.show();
  QSignalSpy finished(&widget, &QWebWidgetAndChannel::singalOnLoadFinished);
  QSignalSpy json(&widget, &QWebWidgetAndChannel::signalOnReceiveWebJson);
  widget.reload();
  widget.reload();  // ignored: the first has not finished
  QVERIFY(!widget.reloadAllowed());
  QTRY_COMPARE_WITH_TIMEOUT(finished.count(), 1, waitMs());
  QVERIFY(widget.reloadAllowed());
  QCOMPARE(countOf(*server, "/page"), 1L);
  QTRY_COMPARE_WITH_TIMEOUT(json.count(), 2, waitMs());
  widget.reload();
  QTRY_COMPARE_WITH_TIMEOUT(finished.count(), 2, waitMs());
  QCOMPARE(countOf(*server, "/page"), 2L);
  widget.runJavaScript(QString());  // nothing
  widget.runJavaScript(QStringLiteral("window.marked = 5;"));
  QCOMPARE(evaluate(widget.webView()->page(), QStringLiteral("window.marked")).toInt(), 5);
}

// The owner switches pages before the first has finished loading: the second address is the one
// shown, and its page reaches the bridge.
void WebWidgetTest::anotherAddressWhileLoadingIsLoaded() {
  auto first = serve(kOwnPage);
  auto second = serve(kOwnPage);
  QWebWidgetAndChannel widget(QSize(360, 360), urlOf(*first), nullptr);
  widget.show();
  QSignalSpy json(&widget, &QWebWidgetAndChannel::signalOnReceiveWebJson);
  QSignalSpy finished(&widget, &QWebWidgetAndChannel::singalOnLoadFinished);
  widget.setUrl(urlOf(*first));
  widget.setUrl(urlOf(*second));
  QTRY_COMPARE_WITH_TIMEOUT(json.count(), 2, waitMs());
  // The abandoned load may report its end as a failure; the last word is the shown page's.
  QTRY_VERIFY_WITH_TIMEOUT(!finished.isEmpty() && finished.last().at(0).toBool(), waitMs());
  QCOMPARE(widget.webView()->page()->url(), QUrl(urlOf(*second)));
  QVERIFY(widget.webView()->pageOnOwnOrigin());
  QCOMPARE(countOf(*second, "/page"), 1L);
}

int main(int argc, char **argv) {
  if (::geteuid() == 0) qputenv("QTWEBENGINE_CHROMIUM_FLAGS", "--no-sandbox");
  QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
  QApplication app(argc, argv);
  QCoreApplication::setApplicationName(
      QStringLiteral("controlui_web_test_%1").arg(QCoreApplication::applicationPid()));
  WebWidgetTest test;
  return QTest::qExec(&test, argc, argv);
}

#include "web_widget_test.moc"
