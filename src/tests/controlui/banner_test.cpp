// The banner carousel: pages, dots and timer, the click's usage record, the browser and web
// pop-up paths, and the account step that runs on a thread of its own.
#include <QAbstractButton>
#include <QApplication>
#include <QButtonGroup>
#include <QDesktopServices>
#include <QLabel>
#include <QMouseEvent>
#include <QStackedWidget>
#include <QTest>
#include <QTimer>

#include <atomic>

#include "UI/mainWindow/main_window.h"
#include "UI/webDialog/web_dialog.h"
#include "controlUI/ad_player.h"
#include "task/login_by_token_task.h"
#include "tests/fixtures/test_deployment.h"
#include "tests/fixtures/usage_id_sink.h"
#include "user/current_user.h"

namespace {

// Links that would go to the system browser.
class LinkCatcher : public QObject {
  Q_OBJECT

 public:
  QList<QUrl> links;

 public slots:
  void openUrl(const QUrl &url) { links << url; }
};

CAdTutorialsData entry(const QString &url, int pop, int interval = 5, bool withToken = false) {
  CAdTutorialsData data;
  data.imagePath = QStringLiteral(":/Img/res/image_banner_168x200@2x.png");
  data.targetUrl = url;
  data.targetType = pop;
  data.intervalTime = interval;
  data.popWidth = 380;
  data.popHeight = 130;
  data.withToken = withToken;
  return data;
}

void clickPage(CAdPlayer &player, int index) {
  QWidget *page = player.pageStack()->widget(index);
  QMouseEvent release(QEvent::MouseButtonRelease, QPointF(10, 10), QPointF(10, 10),
                      Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
  QApplication::sendEvent(page, &release);
}

const QString kServiceLink = QStringLiteral("https://127.0.0.1:9/activity?from=banner");

}  // namespace

class BannerTest : public QObject {
  Q_OBJECT

 private:
  zeph::testing::TestDeployment deployment;  // the web service at https://127.0.0.1:9
  LinkCatcher catcher;

 private slots:
  void initTestCase() {
    QDesktopServices::setUrlHandler(QStringLiteral("https"), &catcher, "openUrl");
    QDesktopServices::setUrlHandler(QStringLiteral("http"), &catcher, "openUrl");
  }
  void cleanupTestCase() {
    QDesktopServices::unsetUrlHandler(QStringLiteral("https"));
    QDesktopServices::unsetUrlHandler(QStringLiteral("http"));
  }
  void init() {
    catcher.links.clear();
    setCurrentUser(User());
    QTaskLoginByToken::setAccountCall({});
  }

  void builtInBannerAndOnePage();
  void pagesDotsAndTimer();
  void zeroIntervalTurnsNoPages();
  void imagesByKind();
  void webDialogForPopTwo();
  void accountStepOnTheServiceHost();
  void accountTextWhenTheServiceSaysNothing();
  void plainLinkForOtherHosts();
};

void BannerTest::builtInBannerAndOnePage() {
  CAdPlayer player(nullptr);
  QCOMPARE(player.pageStack()->count(), 1);
  QVERIFY(player.dotGroup()->buttons().isEmpty());
  QCOMPARE(player.pageStack()->widget(0)->property("pop").toInt(), 1);

  zeph::testing::UsageIdSink usage;
  player.updateAd({entry(QStringLiteral("https://shop.example.invalid/a"), 1)});
  QCOMPARE(player.pageStack()->count(), 1);
  QVERIFY(player.dotGroup()->buttons().isEmpty());
  QVERIFY(!player.patrolTimer().isActive());
  clickPage(player, 0);
  QCOMPARE(catcher.links, (QList<QUrl>{QUrl("https://shop.example.invalid/a")}));
  QCOMPARE(usage.ids(), (std::vector<int>{10211}));
  player.updateAd({});  // an empty list changes nothing
  QCOMPARE(player.pageStack()->widget(0)->property("url").toString(),
           QStringLiteral("https://shop.example.invalid/a"));
}

void BannerTest::pagesDotsAndTimer() {
  CAdPlayer player(nullptr);
  player.updateAd({entry("https://a.invalid", 1, 5), entry("https://b.invalid", 1, 5),
                   entry("https://c.invalid", 1, 8)});
  QCOMPARE(player.pageStack()->count(), 3);
  QVERIFY(player.patrolTimer().isActive());
  QCOMPARE(player.patrolTimer().interval(), 8000);  // the last entry's interval
  const QList<QAbstractButton *> dots = player.dotGroup()->buttons();
  QCOMPARE(dots.size(), 3);
  for (int i = 0; i < 3; ++i) QCOMPARE(player.dotGroup()->id(dots.at(i)), i);
  QVERIFY(dots.at(0)->isChecked() && dots.at(0)->width() == 14);
  QVERIFY(!dots.at(1)->isChecked() && dots.at(1)->width() == 6);
  emit player.dotGroup()->idClicked(2);
  QCOMPARE(player.pageStack()->currentIndex(), 2);
  QVERIFY(dots.at(2)->isChecked() && !dots.at(0)->isChecked());
  player.slot_timer_patrol();
  QCOMPARE(player.pageStack()->currentIndex(), 0);
  QVERIFY(dots.at(0)->isChecked() && !dots.at(2)->isChecked());
}

void BannerTest::zeroIntervalTurnsNoPages() {
  CAdPlayer player(nullptr);
  player.updateAd({entry("https://a.invalid", 1, 5), entry("https://b.invalid", 1, 0)});
  QVERIFY(!player.patrolTimer().isActive());
  emit player.dotGroup()->idClicked(1);
  QCOMPARE(player.pageStack()->currentIndex(), 1);
}

void BannerTest::imagesByKind() {
  CAdPlayer player(nullptr);
  CAdTutorialsData svg = entry("https://a.invalid", 1);
  svg.imagePath = QStringLiteral("C:\\banners\\spring.svg");
  CAdTutorialsData jpg = entry("https://b.invalid", 1);
  jpg.imagePath = QStringLiteral("/tmp/banner.jpg");
  player.updateAd({svg, jpg, entry("https://c.invalid", 1)});
  auto *first = static_cast<QLabel *>(player.pageStack()->widget(0));
  QCOMPARE(first->styleSheet(), QStringLiteral("image:url(C:/banners/spring.svg);"));
  auto *second = static_cast<QLabel *>(player.pageStack()->widget(1));
  QVERIFY(second->pixmap().isNull() && second->styleSheet().isEmpty());
  auto *third = static_cast<QLabel *>(player.pageStack()->widget(2));
  QCOMPARE(third->pixmap().size(), QSize(168, 200));
  clickPage(player, 1);  // no picture, still a link
  QCOMPARE(catcher.links.size(), 1);
}

void BannerTest::webDialogForPopTwo() {
  CAdPlayer player(nullptr);
  player.updateAd({entry(kServiceLink, 2, 5, true)});  // no user signed in: the plain link
  QString title;
  QUrl url;
  QSize size;
  QWidget *parent = nullptr;
  QTimer::singleShot(0, this, [&] {
    auto *dialog = qobject_cast<QWebDialog *>(QApplication::activeModalWidget());
    QVERIFY(dialog != nullptr);
    title = dialog->title();
    url = dialog->url();
    size = dialog->size();
    parent = dialog->parentWidget();
    dialog->reject();
  });
  clickPage(player, 0);
  QCOMPARE(url, QUrl(kServiceLink));
  QCOMPARE(size, QSize(380, 130));
  QCOMPARE(parent, &player);
  QVERIFY(!title.isEmpty());
  QVERIFY(catcher.links.isEmpty());
}

void BannerTest::accountStepOnTheServiceHost() {
  setCurrentUser(User(QStringLiteral("u1"), QStringLiteral("token"), QStringLiteral("ENC")));
  std::atomic<int> calls{0};
  QTaskLoginByToken::setAccountCall([&calls](const User &user) -> std::optional<QString> {
    ++calls;
    if (user.token() != QStringLiteral("token")) return std::nullopt;
    return QStringLiteral("fresh data&more");
  });
  MainWindow main;
  CAdPlayer player(&main);
  player.updateAd({entry(kServiceLink, 1, 5, true)});
  clickPage(player, 0);
  QTRY_COMPARE(catcher.links.size(), 1);
  QCOMPARE(catcher.links.first().toString(QUrl::FullyEncoded),
           kServiceLink + QStringLiteral("&remote=fresh%20data%26more"));
  QCOMPARE(calls.load(), 1);

  // The pop-up form opens its dialog on the main window once the account reply is in.
  player.updateAd({entry(QStringLiteral("https://127.0.0.1:9/pop"), 2, 5, true)});
  QUrl url;
  QWidget *parent = nullptr;
  bool seen = false;
  QTimer probe;
  connect(&probe, &QTimer::timeout, this, [&] {
    if (auto *dialog = qobject_cast<QWebDialog *>(QApplication::activeModalWidget())) {
      url = dialog->url();
      parent = dialog->parentWidget();
      seen = true;
      dialog->reject();
    }
  });
  probe.start(10);
  clickPage(player, 0);
  QTRY_VERIFY(seen);
  QCOMPARE(url.toString(QUrl::FullyEncoded),
           QStringLiteral("https://127.0.0.1:9/pop?remote=fresh%20data%26more"));
  QCOMPARE(parent, &main);
}

void BannerTest::accountTextWhenTheServiceSaysNothing() {
  setCurrentUser(User(QStringLiteral("u1"), QStringLiteral("token"), QStringLiteral("{\"a\":1}")));
  std::atomic<int> calls{0};
  QTaskLoginByToken::setAccountCall([&calls](const User &) -> std::optional<QString> {
    ++calls;
    return std::nullopt;
  });
  CAdPlayer player(nullptr);
  player.updateAd({entry(QStringLiteral("https://127.0.0.1:9/page"), 1, 5, true)});
  clickPage(player, 0);
  QTRY_COMPARE(catcher.links.size(), 1);
  QCOMPARE(catcher.links.first().toString(QUrl::FullyEncoded),
           QStringLiteral("https://127.0.0.1:9/page?remote=%7B%22a%22%3A1%7D"));
  QCOMPARE(calls.load(), 3);  // three attempts before giving up
}

void BannerTest::plainLinkForOtherHosts() {
  setCurrentUser(User(QStringLiteral("u1"), QStringLiteral("token"), QStringLiteral("ENC")));
  std::atomic<int> calls{0};
  QTaskLoginByToken::setAccountCall([&calls](const User &) -> std::optional<QString> {
    ++calls;
    return QStringLiteral("secret");
  });
  CAdPlayer player(nullptr);
  player.updateAd({entry(QStringLiteral("https://elsewhere.invalid/x"), 1, 5, true),
                   entry(QStringLiteral("http://127.0.0.1:9/plain"), 1, 5, true)});
  clickPage(player, 0);
  clickPage(player, 1);
  QCOMPARE(catcher.links, (QList<QUrl>{QUrl("https://elsewhere.invalid/x"),
                                       QUrl("http://127.0.0.1:9/plain")}));
  QCOMPARE(calls.load(), 0);
}

QTEST_MAIN(BannerTest)
#include "banner_test.moc"
